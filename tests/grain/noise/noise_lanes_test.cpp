// Neighbouring pixels' noise computed together (four lanes with AVX2, eight
// with AVX-512: the test runs at every level the processor has) gives the
// plain octave sums bit for bit, wherever the points lie.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include "grain/noise/grain_noise.h"
#include "grain/noise/lattice_noise.h"
#include "grain/noise/noise_lanes.h"
#include "tests/grain/tables/held_grain_tables.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Lanes {
    grain_testing::HeldGrainTables held;
    std::unique_ptr<FractalNoise, void (*)(FractalNoise*)> noise{createGrainNoise(), releaseFractalNoise};
    const int width = noiseLaneCount();
    const unsigned everyLane = (1u << width) - 1;

    // Every wanted lane of the fast evaluation of block `block` of lane
    // tables for `columns` columns from x on at grain size `scale` equals the
    // plain one, bit for bit.
    void expectSame(double p0, int x, int columns, int block, double scale, double p2, unsigned wanted) const {
        LaneTables* lanes = createLaneTables(*noise, x, columns, scale);
        double p1[kMostNoiseLanes] = {};
        for (int n = 0; n < width; ++n) p1[n] = (x + width * block + n) / scale;
        SharedNoiseAxes shared;
        shareNoiseAxes(*noise, p0, p2, shared);
        float fast[kMostNoiseLanes], plain[kMostNoiseLanes];
        evaluateNoiseLanes(*noise, lanes, shared, block, p1, wanted, fast);
        evaluateNoiseLanesPlain(*noise, p0, p1, p2, wanted, plain);
        releaseLaneTables(lanes);
        for (int n = 0; n < width; ++n) {
            if (!(wanted & (1u << n))) continue;
            EXPECT_EQ(std::memcmp(&fast[n], &plain[n], sizeof(float)), 0)
                << "lane " << n << " of " << width << " at " << p0 << ", " << p1[n] << ", " << p2 << ": " << fast[n]
                << " vs " << plain[n] << " (block " << block << ", mask " << wanted << ")";
        }
    }

    // The same for the one block of columns x .. x + width - 1.
    void expectSame(double p0, int x, double scale, double p2, unsigned wanted) const {
        expectSame(p0, x, width, 0, scale, p2, wanted);
    }
};

}  // namespace

TEST(NoiseLanes, WideEvaluationEqualsThePlainOne) {
    Lanes s;
    ASSERT_NE(s.noise, nullptr);
    if (!wideNoiseAvailable()) GTEST_SKIP() << "no AVX2: both are the plain evaluation";
    std::mt19937 random(77);
    std::uniform_real_distribution<double> coordinate(-3000.0, 3000.0);
    std::uniform_int_distribution<int> column(-4000, 4000);
    for (int i = 0; i < 20000; ++i) {
        s.expectSame(coordinate(random), column(random), 1.0 + (i % 7) * 0.6, coordinate(random), s.everyLane);
        if (HasFailure()) return;
    }
}

// The double sums themselves, before the octave sum rounds them to float.
TEST(NoiseLanes, WideLatticeNoiseEqualsThePlainOneInEveryBit) {
    Lanes s;
    ASSERT_NE(s.noise, nullptr);
    if (!wideNoiseAvailable()) GTEST_SKIP() << "no AVX2";
    const GrainTables& tables = *s.noise->tables;
    std::unique_ptr<LaneTables, void (*)(LaneTables*)> lanes{createLaneTables(*s.noise, 0, s.width, 1.0),
                                                             releaseLaneTables};
    ASSERT_NE(lanes, nullptr);
    std::mt19937 random(78);
    std::uniform_real_distribution<double> coordinate(-70000.0, 70000.0);
    for (int i = 0; i < 20000; ++i) {
        double p0 = coordinate(random), p2 = coordinate(random);
        // Fractions, lattice points and a negative zero in every lane by turns.
        double p1[kMostNoiseLanes];
        for (int n = 0; n < s.width; ++n) {
            const int kind = (n + i) % 4;
            p1[n] = kind == 3 ? -0.0 : kind == 2 ? std::floor(coordinate(random)) : coordinate(random);
        }
        double wide[kMostNoiseLanes];
        ASSERT_TRUE(latticeNoiseLanes(*lanes, tables, p0, p1, p2, wide));
        for (int n = 0; n < s.width; ++n) {
            const double point[3] = {p0, p1[n], p2};
            double plain = latticeNoise(tables, point);
            ASSERT_EQ(std::memcmp(&wide[n], &plain, sizeof plain), 0) << p0 << ", " << p1[n] << ", " << p2;
        }
    }
}

TEST(NoiseLanes, LatticePointsFarCoordinatesAndEveryMaskAgree) {
    Lanes s;
    ASSERT_NE(s.noise, nullptr);
    // Points on cell borders (after the seed's offsets), far away where an
    // octave leaves the integer range, at grain sizes that are not numbers
    // or zero.
    const double o0 = s.noise->offsets[0], o2 = s.noise->offsets[2];
    struct Case {
        double p0;
        int x;
        double scale, p2;
    };
    const Case cases[] = {
        {0, 0, 1, 17.5},         {3 - o0, -123, 1, 7 - o2}, {-o0, 0, 2, -o2},
        {-1e-300, -5, 0.5, 0.5}, {1.5e9, 2, 1, 17.5},       {2.0, 2000000000, 0.8, 17.5},
        {2.0, 3, 1, 3e9},        {2.0, 540000000, 1, 3.0},                       // the third octave, at 4x, passes 2^31
        {kNaN, 1, 1, 17.5},      {1.0, 1, kNaN, 1.0},       {1.0, 1, 0.0, 1.0},  // infinite columns
        {1.0, -2, 0.0, 1.0},                                                     // and one 0 / 0
    };
    for (const Case& c : cases)
        for (unsigned wanted = 1; wanted <= s.everyLane; ++wanted) s.expectSame(c.p0, c.x, c.scale, c.p2, wanted);
}

// A region's last block holds fewer pixels than lanes, and a block outside
// the tables (or tables for no columns) falls back to the plain evaluation.
TEST(NoiseLanes, PartialAndOutsideBlocksAgree) {
    Lanes s;
    ASSERT_NE(s.noise, nullptr);
    struct Case {
        int x, columns, block;
        int pixels;  // the lanes that hold a pixel
    };
    const int w = s.width;
    const Case cases[] = {
        {-13, 2 * w + 3, 2, 3},    // the last block, three pixels
        {5, w + 1, 1, 1},          // the last block, one pixel
        {5, 2 * w - 1, 1, w - 1},  // the last block, one pixel short
        {-13, 2 * w + 3, 3, w},    // past the last block
        {-13, 2 * w + 3, -1, w},   // before the first
        {40, 0, 0, w},             // tables for no columns
    };
    for (const Case& c : cases) {
        for (unsigned wanted = 1; wanted < (1u << c.pixels); ++wanted)
            s.expectSame(2.75, c.x, c.columns, c.block, 1.5, 17.5, wanted);
    }
}

TEST(NoiseLanes, WithoutLaneTablesThePlainEvaluationRuns) {
    Lanes s;
    ASSERT_NE(s.noise, nullptr);
    const double p1[kMostNoiseLanes] = {7.5, 8, 8.5, 9, 9.5, 10, 10.5, 11};
    float fast[kMostNoiseLanes] = {}, plain[kMostNoiseLanes] = {};
    SharedNoiseAxes shared;
    shareNoiseAxes(*s.noise, 3.25, 17.5, shared);
    evaluateNoiseLanes(*s.noise, nullptr, shared, 0, p1, 0x5u, fast);
    evaluateNoiseLanesPlain(*s.noise, 3.25, p1, 17.5, 0x5u, plain);
    EXPECT_EQ(fast[0], plain[0]);
    EXPECT_EQ(fast[2], plain[2]);
    EXPECT_EQ(fast[1], 0.0f) << "a lane not wanted is not computed";
}
