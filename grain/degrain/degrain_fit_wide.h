// The degrain fit for eight neighbouring pixels in the lanes of AVX2
// registers. Each lane adds its pixel's terms in the order of the plain fit;
// a rejected neighbour adds exactly zero, which leaves a sum unchanged.
#pragma once

#include <cstdint>

#include "grain/degrain/degrain_fit.h"

inline constexpr int kWideLanes = 8;

// Whether this processor runs the wide fit.
bool wideDegrainAvailable();

// Pixels x .. x + 7 of row y. Their whole windows must lie inside the row:
// x >= R and x + 7 + R < width.
void degrainFitWide(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int x, int y,
                    uint8_t out[kWideLanes]);
