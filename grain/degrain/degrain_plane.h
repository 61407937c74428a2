// The plane fitted to a window's weighted sums, read at the centre: written
// once for a float (the plain fit) and for a vector of floats, each lane its
// own pixel's (the wide fit), so both do the same operations in the same
// order.
#pragma once

#include <bit>
#include <cstdint>

// Below this |det| the plane is taken as flat and the mean value is the fit:
// 0.00001 compared as a double, which for a float det is the largest float
// not above it, the float nearest to it.
inline constexpr float kFlatDeterminant = 0.00001f;
static_assert(static_cast<double>(kFlatDeterminant) <= 0.00001 &&
              static_cast<double>(std::bit_cast<float>(std::bit_cast<uint32_t>(kFlatDeterminant) + 1)) > 0.00001);

// Sums has the weight sum w and the weighted sums x, y, xx, yy, xy (of dx,
// dy and their products), n, xn, yn (of the value, dx x value, dy x value),
// each a Float. A comparison of Floats gives a mask (or a bool) that picks
// with ?: in every lane.
template <class Float, class Sums>
Float planeAtCentre(const Sums& s) {
    Float mx = s.x / s.w, my = s.y / s.w, mn = s.n / s.w;
    Float vx = s.xx / s.w - mx * mx;
    Float vy = s.yy / s.w - my * my;
    Float cxy = s.xy / s.w - mx * my;
    Float cxn = s.xn / s.w - mx * mn;
    Float cyn = s.yn / s.w - my * mn;
    Float det = vx * vy - cxy * cxy;
    Float plane = mn - (mx * (cxn * vy - cyn * cxy) + my * (cyn * vx - cxn * cxy)) / det;
    // Flat where |det| is at most the threshold, never where det is not a
    // number.
    return ((det <= kFlatDeterminant) & (det >= -kFlatDeterminant)) ? mn : plane;
}
