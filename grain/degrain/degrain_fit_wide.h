// The degrain fit for eight neighbouring pixels in the lanes of AVX2
// registers. Each lane adds its pixel's terms in the order of the plain fit;
// a rejected neighbour adds exactly zero, which leaves a sum unchanged.
#pragma once

#include <cstdint>

#include "grain/degrain/degrain_fit.h"

inline constexpr int kWideLanes = 8;

// Whether this processor runs the wide fit (AVX2 and FMA at the least).
bool wideDegrainAvailable();

// Columns x0 .. x1 (at least eight, inside the image) of row y as
// degrainChannelRow fits them, in eight-pixel blocks; their windows may
// reach past the image's edges.
void degrainRowWide(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y, int x0,
                    int x1, uint8_t* out, int stride);
