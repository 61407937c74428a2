#include "grain/degrain/degrain_row.h"

#include <algorithm>

#include "grain/degrain/degrain_fit_wide.h"

void degrainChannelRowPlain(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y,
                            int x0, int x1, uint8_t* out, int stride) {
    for (int x = x0; x <= x1; ++x, out += stride) *out = degrainFit(window, rows, x, y, tolerance[rows[y][x]]);
}

void degrainChannelRow(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y,
                       int x0, int x1, uint8_t* out, int stride) {
    if (!wideDegrainAvailable() || x1 - x0 + 1 < kWideLanes) {
        degrainChannelRowPlain(window, rows, tolerance, y, x0, x1, out, stride);
        return;
    }
    // Eight-pixel blocks; the last one ends at x1, over pixels already
    // fitted, which it fits the same.
    WideKernel wide;
    prepareWideKernel(window, wide);
    for (int x = x0; x <= x1; x += kWideLanes) {
        x = std::min(x, x1 - kWideLanes + 1);
        uint8_t block[kWideLanes];
        degrainFitWide(window, wide, rows, tolerance, x, y, block);
        for (int i = 0; i < kWideLanes; ++i) out[(x - x0 + i) * stride] = block[i];
    }
}
