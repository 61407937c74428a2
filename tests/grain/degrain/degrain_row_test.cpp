// The fast degrain row gives the plain fit's bytes, whatever the image.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "grain/degrain/degrain_row.h"

namespace {

struct ToleranceTable {
    const char* name;
    float (*at)(int value);
};

constexpr float kMost = std::numeric_limits<float>::max();

// Weights k (T - d d) with k up to 65536: ordinary; as large as a float
// holds (the sums overflow); and past that, infinite, where infinity x 0 is
// not a number in the plain fit, mixed with not a number and 0 itself.
constexpr ToleranceTable kTolerances[] = {
    {"ordinary", [](int v) { return static_cast<float>(49.0 * (1.0 + v * 0.01) * (1.0 + v * 0.01)); }},
    {"weights up to the float range", [](int) { return kMost / 65536.0f; }},
    {"weights beyond the float range",
     [](int v) {
         constexpr float kKinds[] = {std::numeric_limits<float>::infinity(),  kMost, kMost / 65536.0f * 1.5f,
                                     std::numeric_limits<float>::quiet_NaN(), 0.0f,  2000.0f};
         return kKinds[v % 6];
     }},
};

struct Columns {
    int first, last;
};

// Of a 61-pixel row: all of it; a region inside; regions whose windows the
// left or right edge cuts, one a single block; one narrower than a block.
constexpr Columns kColumns[] = {{0, 60}, {9, 28}, {0, 10}, {3, 10}, {47, 60}, {53, 60}, {2, 6}};

}  // namespace

TEST(DegrainRow, FastRowEqualsThePlainFitByteForByte) {
    std::mt19937 random(1234);
    // Every radius from 0 to the widest: each has its own rows of terms.
    for (double scale : {-0.5, 0.5, 1.0, 1.5, 2.0, 3.0, 3.5, 4.5}) {
        const int width = 61, height = 23;
        std::vector<uint8_t> pixels(width * height);
        // Smooth ramps with noise and a few hard edges: every kind of window.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[y * width + x] = static_cast<uint8_t>((x * 3 + y * 2 + (x > 40 ? 120 : 0) + random() % 9) &
                                                             0xFF);
        std::vector<const uint8_t*> rows;
        for (int y = 0; y < height; ++y) rows.push_back(pixels.data() + y * width);

        int radius = degrainRadius(scale);
        std::vector<int32_t> kernel(degrainKernelSize(radius));
        fillDegrainKernel(kernel.data(), radius);
        DegrainWindow window{width, height, radius, kernel.data()};
        for (const ToleranceTable& table : kTolerances) {
            std::vector<float> tolerance(256);
            for (int v = 0; v < 256; ++v) tolerance[v] = table.at(v);
            for (int y = 0; y < height; ++y) {
                for (Columns c : kColumns) {
                    const size_t count = static_cast<size_t>(c.last - c.first + 1) * 3;
                    std::vector<uint8_t> fast(count, 0xCD), plain(count, 0xCD);
                    degrainChannelRow(window, rows.data(), tolerance.data(), y, c.first, c.last, fast.data() + 1, 3);
                    degrainChannelRowPlain(window, rows.data(), tolerance.data(), y, c.first, c.last, plain.data() + 1,
                                           3);
                    ASSERT_EQ(fast, plain) << "scale " << scale << ", " << table.name << ", row " << y << ", columns "
                                           << c.first << ".." << c.last;
                }
            }
        }
    }
}
