#include "grain/degrain/degrain_row.h"

#include "common/vector_level.h"
#include "grain/degrain/degrain_fit_wide.h"

void degrainChannelRowPlain(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y,
                            int x0, int x1, uint8_t* out, int stride) {
    for (int x = x0; x <= x1; ++x, out += stride) *out = degrainFit(window, rows, x, y, tolerance[rows[y][x]]);
}

// The widest lanes the processor has and the row fills: a row of 8 to 15
// pixels takes eight lanes on any processor with AVX2.
void degrainChannelRow(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y, int x0,
                       int x1, uint8_t* out, int stride) {
#if WIDE_DEGRAIN
    const int columns = x1 - x0 + 1;
    const VectorLevel level = vectorLevel();
    if (level >= VectorLevel::Avx512 && columns >= 16)
        return degrainRowAvx512(window, rows, tolerance, y, x0, x1, out, stride);
    if (level >= VectorLevel::Avx2 && columns >= 8)
        return degrainRowAvx2(window, rows, tolerance, y, x0, x1, out, stride);
#endif
    degrainChannelRowPlain(window, rows, tolerance, y, x0, x1, out, stride);
}
