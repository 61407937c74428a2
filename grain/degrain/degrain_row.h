// One channel of one row of the degrain pass, fitted pixel by pixel or, on
// processors with AVX2 and FMA, eight neighbouring pixels at a time (sixteen
// with AVX-512) with exactly the same single-precision arithmetic per pixel.
#pragma once

#include <cstdint>

#include "grain/degrain/degrain_fit.h"

// Fits columns x0..x1 (inclusive) of row y; tolerance[v] is T for a centre
// value v; out receives one byte per column, `stride` bytes apart.
void degrainChannelRow(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y, int x0,
                       int x1, uint8_t* out, int stride);

// The same, pixel by pixel: the reference the fast path is held to.
void degrainChannelRowPlain(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y,
                            int x0, int x1, uint8_t* out, int stride);
