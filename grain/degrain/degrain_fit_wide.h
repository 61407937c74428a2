// The degrain fit for eight neighbouring pixels in the lanes of AVX2
// registers. Each lane adds its pixel's terms in the order of the plain fit;
// a rejected neighbour adds exactly zero, which leaves a sum unchanged.
#pragma once

#include <cstdint>

#include "grain/degrain/degrain_fit.h"

inline constexpr int kWideLanes = 8;

// The window's neighbours of positive kernel weight in the plain fit's order,
// with every factor a term needs already a float (its kernel weight in
// WideKernel::laneK), grouped by row offset.
struct WideTerm {
    float dx, dy, dxx, dyy, dxy;
    int32_t dxOffset;
    int32_t unused[2];
};

// One row offset's terms, dx ascending: those of dx < -1 up to `low`, then
// whichever of dx = -1, 0, +1 are there (unit[dx + 1]), those of dx > 1 from
// `high` on. A factor 0 or +-1 makes a product exact or a sum's addend zero,
// so those terms skip work without changing a bit. A weight can be infinite
// (T from a loaded block), where weight x 0 is not a number in the plain fit
// and skipped here; but then the weight sum is infinite and the value sum
// infinite or not a number, so the mean value and with it the fit is not a
// number in both, whatever the other sums hold: the byte is 0 either way.
struct WideRow {
    int begin, low, high, end;
    bool unit[3];
};

inline constexpr int kWideWindowRows = 2 * kDegrainMaxRadius + 1;
inline constexpr int kWideTerms = kWideWindowRows * kWideWindowRows;
struct WideKernel {
    WideTerm terms[kWideTerms];
    alignas(32) float laneK[kWideTerms][kWideLanes];  // each term's k in every lane
    WideRow rows[kWideWindowRows];                    // row offset dy at rows[dy + R]
};

void prepareWideKernel(const DegrainWindow& window, WideKernel& wide);

// Whether this processor runs the wide fit.
bool wideDegrainAvailable();

// Pixels x .. x + 7 of row y, 0 <= x and x + 7 < width; their windows may
// reach past the image's edges.
void degrainFitWide(const DegrainWindow& window, const WideKernel& wide, const uint8_t* const* rows,
                    const float* tolerance, int x, int y, uint8_t out[kWideLanes]);
