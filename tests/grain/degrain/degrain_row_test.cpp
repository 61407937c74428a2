// The fast degrain row gives the plain fit's bytes, whatever the image.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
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

// Regions as long as a block of 8 or 16 lanes, a little longer or shorter
// (8 to 15 pixels take 8 lanes where there are 16), or two blocks and a bit;
// each at the left edge, inside and at the right edge.
constexpr int kLengths[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 31, 33};

// Image widths: the 61 of kColumns; and images so narrow that the windows of
// a block reach past both edges, or those of the block before the last one
// past the right edge too.
constexpr int kWidths[] = {61, 16, 17, 23, 40};

std::vector<Columns> columnsOf(int width) {
    std::vector<Columns> columns;
    if (width == 61) columns.assign(std::begin(kColumns), std::end(kColumns));
    for (int length : kLengths) {
        if (length > width) continue;
        int inside = (width - length) / 2;
        for (int first : {0, inside, width - length}) columns.push_back({first, first + length - 1});
    }
    return columns;
}

// Smooth ramps with noise and a few hard edges: every kind of window.
std::vector<uint8_t> testPixels(int width, int height, std::mt19937& random) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = static_cast<uint8_t>((x * 3 + y * 2 + (x > 40 ? 120 : 0) + random() % 9) & 0xFF);
    return pixels;
}

// Whether the fast and the plain fit write the same bytes into every
// stride-th byte of buffers that start alike and leave the bytes between as
// they were. Four is the pass's pixel of four bytes, which the widest lanes
// write with one store.
bool fastRowIsPlain(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y, Columns c,
                    int stride) {
    const size_t count = static_cast<size_t>(c.last - c.first + 1) * stride;
    std::vector<uint8_t> fast(count, 0xCD), plain(count, 0xCD);
    degrainChannelRow(window, rows, tolerance, y, c.first, c.last, fast.data() + 1, stride);
    degrainChannelRowPlain(window, rows, tolerance, y, c.first, c.last, plain.data() + 1, stride);
    return fast == plain;
}

}  // namespace

TEST(DegrainRow, FastRowEqualsThePlainFitByteForByte) {
    std::mt19937 random(1234);
    // Every radius from 0 to the widest: each has its own rows of terms.
    for (double scale : {-0.5, 0.5, 1.0, 1.5, 2.0, 3.0, 3.5, 4.5}) {
        int radius = degrainRadius(scale);
        std::vector<int32_t> kernel(degrainKernelSize(radius));
        fillDegrainKernel(kernel.data(), radius);
        for (int width : kWidths) {
            const int height = 23;
            std::vector<uint8_t> pixels = testPixels(width, height, random);
            std::vector<const uint8_t*> rows;
            for (int y = 0; y < height; ++y) rows.push_back(pixels.data() + y * width);
            DegrainWindow window{width, height, radius, kernel.data()};
            for (const ToleranceTable& table : kTolerances) {
                std::vector<float> tolerance(256);
                for (int v = 0; v < 256; ++v) tolerance[v] = table.at(v);
                for (int y = 0; y < height; ++y) {
                    for (Columns c : columnsOf(width))
                        for (int stride : {4, 3})
                            ASSERT_TRUE(fastRowIsPlain(window, rows.data(), tolerance.data(), y, c, stride))
                                << "scale " << scale << ", " << table.name << ", width " << width << ", row " << y
                                << ", columns " << c.first << ".." << c.last << ", stride " << stride;
                }
            }
        }
    }
}
