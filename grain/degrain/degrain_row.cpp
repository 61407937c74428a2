#include "grain/degrain/degrain_row.h"

#include "grain/degrain/degrain_fit_wide.h"

void degrainChannelRowPlain(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y,
                            int x0, int x1, uint8_t* out, int stride) {
    for (int x = x0; x <= x1; ++x, out += stride) *out = degrainFit(window, rows, x, y, tolerance[rows[y][x]]);
}

void degrainChannelRow(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y, int x0,
                       int x1, uint8_t* out, int stride) {
    if (wideDegrainAvailable() && x1 - x0 + 1 >= kWideLanes)
        degrainRowWide(window, rows, tolerance, y, x0, x1, out, stride);
    else degrainChannelRowPlain(window, rows, tolerance, y, x0, x1, out, stride);
}
