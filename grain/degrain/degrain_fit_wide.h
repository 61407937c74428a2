// The degrain fit for eight neighbouring pixels in the lanes of AVX2
// registers. Each lane adds its pixel's terms in the order of the plain fit;
// a rejected neighbour adds exactly zero, which leaves a sum unchanged.
#pragma once

#include <cstdint>

#include "grain/degrain/degrain_fit.h"

inline constexpr int kWideLanes = 8;

// The window's neighbours of positive kernel weight in the plain fit's order,
// with every factor a term needs already a float, grouped by row offset.
struct WideTerm {
    float k, dx, dy, dxx, dyy, dxy;
    int32_t dxOffset;
    int32_t unused;
};
inline constexpr int kWideWindowRows = 2 * kDegrainMaxRadius + 1;
struct WideKernel {
    WideTerm terms[kWideWindowRows * kWideWindowRows];
    int rowBegin[kWideWindowRows + 1];  // the terms of row offset dy: rowBegin[dy + R] .. rowBegin[dy + R + 1]
};

void prepareWideKernel(const DegrainWindow& window, WideKernel& wide);

// Whether this processor runs the wide fit.
bool wideDegrainAvailable();

// Pixels x .. x + 7 of row y. Their whole windows must lie inside the row:
// x >= R and x + 7 + R < width.
void degrainFitWide(const DegrainWindow& window, const WideKernel& wide, const uint8_t* const* rows,
                    const float* tolerance, int x, int y, uint8_t out[kWideLanes]);
