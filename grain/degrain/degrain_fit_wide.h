// The degrain fit for neighbouring pixels in the lanes of vector registers,
// one row function for each width; degrainChannelRow picks the widest the
// processor runs (vectorLevel) for the row's length.
#pragma once

#include <cstdint>

#include "grain/degrain/degrain_fit.h"

#if defined(__i386__) || defined(__x86_64__)
#define WIDE_DEGRAIN 1

// Columns x0 .. x1 (at least as many as the lanes, inside the image) of row
// y as degrainChannelRow fits them, in blocks as wide as the lanes; their
// windows may reach past the image's edges.
using WideDegrainRow = void (*)(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y,
                                int x0, int x1, uint8_t* out, int stride);

// Eight lanes with AVX2 and FMA; sixteen with AVX-512 (F, BW, DQ, VL).
extern const WideDegrainRow degrainRowAvx2, degrainRowAvx512;
#endif
