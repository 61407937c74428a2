#include "grain/degrain/degrain_row.h"

#include "grain/degrain/degrain_fit_wide.h"

void degrainChannelRowPlain(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y,
                            int x0, int x1, uint8_t* out, int stride) {
    for (int x = x0; x <= x1; ++x, out += stride) *out = degrainFit(window, rows, x, y, tolerance[rows[y][x]]);
}

void degrainChannelRow(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y,
                       int x0, int x1, uint8_t* out, int stride) {
    if (!wideDegrainAvailable()) {
        degrainChannelRowPlain(window, rows, tolerance, y, x0, x1, out, stride);
        return;
    }
    // Eight-pixel blocks whose windows stay inside the row; the rest one by one.
    const int r = window.radius;
    WideKernel wide;
    prepareWideKernel(window, wide);
    int x = x0;
    for (; x <= x1 && (x < r || x + kWideLanes - 1 + r >= window.width || x + kWideLanes - 1 > x1); ++x)
        out[(x - x0) * stride] = degrainFit(window, rows, x, y, tolerance[rows[y][x]]);
    for (; x + kWideLanes - 1 <= x1 && x + kWideLanes - 1 + r < window.width; x += kWideLanes) {
        uint8_t block[kWideLanes];
        degrainFitWide(window, wide, rows, tolerance, x, y, block);
        for (int i = 0; i < kWideLanes; ++i) out[(x - x0 + i) * stride] = block[i];
    }
    for (; x <= x1; ++x) out[(x - x0) * stride] = degrainFit(window, rows, x, y, tolerance[rows[y][x]]);
}
