// The four noise slices of a pixel computed together give the plain octave
// sums bit for bit, wherever the point lies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "grain/core/grain_noise.h"
#include "grain/core/lattice_noise.h"
#include "grain/core/noise_slices.h"
#include "tests/grain/held_grain_tables.h"

namespace {

// Members are built in order: the held tables, the noise, then gradients made from the noise's
// tables. The destructor body runs before any member is destroyed, so the gradients go while the
// noise they came from still exists.
struct Slices {
    grain_testing::HeldGrainTables held;
    std::unique_ptr<FractalNoise, void (*)(FractalNoise*)> noise{createGrainNoise(), releaseFractalNoise};
    SliceGradients* gradients = noise ? createSliceGradients(*noise->tables) : nullptr;
    ~Slices() { releaseSliceGradients(gradients); }

    // Every wanted slice of the fast evaluation equals the plain one, bit for bit.
    void expectSame(double p0, double p1, const double t[kNoiseSlices], unsigned wanted) const {
        float fast[kNoiseSlices], plain[kNoiseSlices];
        evaluateNoiseSlices(*noise, gradients, p0, p1, t, wanted, fast);
        evaluateNoiseSlicesPlain(*noise, p0, p1, t, wanted, plain);
        for (int n = 0; n < kNoiseSlices; ++n) {
            // Bit n of the mask stands for slice n, so 0x5 compares slices 0 and 2. Both arrays
            // start uninitialised, and an unwanted slice may never be written, so it must not be
            // read here.
            if (!(wanted & (1u << n))) continue;
            // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0, and it also
            // lets two identical NaNs match, which == never does.
            EXPECT_EQ(std::memcmp(&fast[n], &plain[n], sizeof(float)), 0)
                << "slice " << n << " at " << p0 << ", " << p1 << ", " << t[n] << ": " << fast[n] << " vs " << plain[n];
        }
    }
};

}  // namespace

TEST(NoiseSlices, WideEvaluationEqualsThePlainOne) {
    Slices s;
    ASSERT_NE(s.noise, nullptr);
    // Without the wide path both calls would run the same code and the comparison would prove
    // nothing.
    if (!wideNoiseAvailable()) GTEST_SKIP() << "no AVX2: both are the plain evaluation";
    ASSERT_NE(s.gradients, nullptr);
    // A fixed seed repeats the same points on each run, so a failing point can be reproduced.
    std::mt19937 random(77);
    std::uniform_real_distribution<double> coordinate(-3000.0, 3000.0);
    for (int i = 0; i < 20000; ++i) {
        double p0 = coordinate(random), p1 = coordinate(random), t0 = coordinate(random);
        const double t[kNoiseSlices] = {t0, t0 + 4, t0 + 8, t0 + 12};
        s.expectSame(p0, p1, t, 0xFu);
        // expectSame records failures without stopping, so this leaves at the first bad point
        // instead of flooding the log from the remaining ones.
        if (HasFailure()) return;
    }
}

// The double sums themselves, before the octave sum rounds them to float.
TEST(NoiseSlices, WideLatticeNoiseEqualsThePlainOneInEveryBit) {
    Slices s;
    ASSERT_NE(s.noise, nullptr);
    if (!wideNoiseAvailable()) GTEST_SKIP() << "no AVX2";
    std::mt19937 random(78);
    std::uniform_real_distribution<double> coordinate(-70000.0, 70000.0);
    const GrainTables& tables = *s.noise->tables;
    for (int i = 0; i < 20000; ++i) {
        double p0 = coordinate(random), p1 = coordinate(random);
        // The third coordinates need not be evenly spaced here: two are arbitrary, one is a whole
        // number and one is negative zero, so border cases share a call with ordinary ones.
        double p2[kNoiseSlices] = {coordinate(random), coordinate(random), std::floor(coordinate(random)), -0.0};
        double wide[kNoiseSlices];
        // A false result would leave wide without values to compare, so it ends the test.
        ASSERT_TRUE(latticeNoiseSlices(tables, *s.gradients, p0, p1, p2, wide));
        for (int n = 0; n < kNoiseSlices; ++n) {
            const double point[3] = {p0, p1, p2[n]};
            double plain = latticeNoise(tables, point);
            ASSERT_EQ(std::memcmp(&wide[n], &plain, sizeof plain), 0) << p0 << ", " << p1 << ", " << p2[n];
        }
    }
}

TEST(NoiseSlices, LatticePointsFarCoordinatesAndEveryMaskAgree) {
    Slices s;
    ASSERT_NE(s.noise, nullptr);
    // Points on cell borders (after the seed's offsets), negative zero, far
    // away where an octave leaves the integer range, not a number.
    const double o0 = s.noise->offsets[0], o1 = s.noise->offsets[1], o2 = s.noise->offsets[2];
    struct Case {
        double p0, p1, t0;
    };
    // Subtracting an offset makes the shifted coordinate land on a whole number, rounding aside: 3
    // - o0 becomes 3. With t0 = -o2 - 4 it is slice 1, at t0 + 4, that lands on 0.
    const Case cases[] = {
        {0, 0, 17.5},
        {3 - o0, 4 - o1, 7 - o2},
        {-o0, -o1, -o2},
        {-1e-300, 0.5, -o2 - 4},
        {1.5e9, 2.0, 17.5},
        {2.0, 2.5e9, 17.5},
        {2.0, 3.0, 3e9},
        {2.0, 3.0, 5.3e8},  // the third octave, at 4x, passes 2^31
        {std::numeric_limits<double>::quiet_NaN(), 1.0, 17.5},
        {1.0, 1.0, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        const double t[kNoiseSlices] = {c.t0, c.t0 + 4, c.t0 + 8, c.t0 + 12};
        // Masks 1 to 15 are all the non-empty choices of four slices, so each case is compared 15
        // times.
        for (unsigned wanted = 1; wanted < 16; ++wanted) s.expectSame(c.p0, c.p1, t, wanted);
    }
}

TEST(NoiseSlices, WithoutGradientsThePlainEvaluationRuns) {
    Slices s;
    ASSERT_NE(s.noise, nullptr);
    const double t[kNoiseSlices] = {17.5, 21.5, 25.5, 29.5};
    float fast[kNoiseSlices] = {}, plain[kNoiseSlices] = {};
    // Mask 0x5 asks for slices 0 and 2. Because fast starts zeroed, slice 1 still reads 0 only if
    // the call left it alone or wrote zero.
    evaluateNoiseSlices(*s.noise, nullptr, 3.25, 7.5, t, 0x5u, fast);
    evaluateNoiseSlicesPlain(*s.noise, 3.25, 7.5, t, 0x5u, plain);
    EXPECT_EQ(fast[0], plain[0]);
    EXPECT_EQ(fast[2], plain[2]);
    EXPECT_EQ(fast[1], 0.0f) << "a slice not wanted is not computed";
}
