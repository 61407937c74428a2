// The per-frame tables: the clipping curve in its test order, grain steps
// and degrain tolerances from the channel amplitudes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "grain/passes/frame_tables.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives the three channels the same variation. The default factor of 1 leaves the amplitude
// unscaled.
FrameAmplitudes amplitudes(double constant, double proportional, ClipCurve clip, double factor = 1.0) {
    FrameAmplitudes a{};
    for (ChannelVariation& c : a.channels) c = {constant, proportional};
    a.factor = factor;
    a.clip = clip;
    return a;
}

// The tables are filled with -7 first, so an entry that fillFrameTables skips is noticed. The
// amplitudes used with it here are never negative, which makes a step at least 1 and a tolerance
// at least 49, so -7 can't be a result.
struct Tables {
    std::vector<int32_t> steps[3];
    std::vector<float> tolerances[3];

    explicit Tables(const FrameAmplitudes& a) {
        int32_t* s[3];
        float* t[3];
        for (int c = 0; c < 3; ++c) {
            steps[c].assign(256, -7);
            tolerances[c].assign(256, -7.0f);
            // The pointers stay good because the vectors already have their 256 entries and don't
            // grow before the call.
            s[c] = steps[c].data();
            t[c] = tolerances[c].data();
        }
        fillFrameTables(a, s, t);
    }
};

}  // namespace

TEST(ClipWeight, FollowsTheTestOrder) {
    struct Case {
        ClipCurve clip;
        double v;
        double weight;
    };
    const Case cases[] = {
        {{false, 250, 200}, 255, 1.0},  // off: full grain everywhere
        {{true, 250, 200}, 250, 0.0},       {{true, 250, 200}, 251, 0.0}, {{true, 250, 200}, 200, 1.0},
        {{true, 250, 200}, 0, 1.0},         {{true, 250, 200}, 225, 0.5},  // the middle of the smooth step
        {{true, 250, 200}, 237.5, 0.15625}, {{true, 100, 100}, 100, 0.0},  // L = S: the level decides, no division
        {{true, 100, 100}, 99, 1.0},        {{true, 100, 150}, 120, 0.0},  // S > L: L decides
        {{true, 100, 150}, 99, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(clipWeight(c.clip, c.v), c.weight)
            << c.v << " with L " << c.clip.level << ", S " << c.clip.soft;
}

// Amplitude 4 + 0.02 i: a step is floor(16 a + 1) sixteenths of a level, a
// tolerance 49 (1 + a)^2, worked out by hand.
TEST(FrameTables, StepsAndTolerancesFollowTheAmplitude) {
    Tables t(amplitudes(4.0, 0.02, {false, 250, 200}));
    struct Case {
        int intensity;
        int32_t step;
        float tolerance;
    };
    const Case cases[] = {
        {0, 65, 1225.0f},      // a = 4
        {100, 97, 2401.0f},    // a = 6
        {255, 146, 4998.49f},  // a = 9.1: 146.6 rounds down
    };
    for (const Case& c : cases) {
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(t.steps[channel][c.intensity], c.step) << c.intensity;
            EXPECT_FLOAT_EQ(t.tolerances[channel][c.intensity], c.tolerance) << c.intensity;
        }
    }
}

TEST(FrameTables, EachChannelHasItsOwnVariation) {
    FrameAmplitudes a = amplitudes(0, 0, {false, 250, 200});
    a.channels[1] = {2.0, 0.0};
    a.channels[2] = {0.0, 0.1};
    Tables t(a);
    EXPECT_EQ(t.steps[0][200], 1) << "no variation still leaves 1/16 of a level";
    // 16 * 2 + 1 = 33 for the constant part alone; the next channel has 0.1 * 200 = 20 levels, so
    // 321.
    EXPECT_EQ(t.steps[1][200], 33);
    EXPECT_EQ(t.steps[2][200], 321);
}

// The smooth step between S 200 and L 250 weighs the amplitude 4 + 0.02 i.
TEST(FrameTables, ClippingReducesTheStepsBetweenSoftAndLevel) {
    Tables t(amplitudes(4.0, 0.02, {true, 250, 200}));
    for (int i = 250; i < 256; ++i) EXPECT_EQ(t.steps[0][i], 1) << i;
    struct Case {
        int intensity;
        int32_t step;
    };
    const Case cases[] = {
        {0, 65},    {150, 113}, {200, 129},  // up to S: unweighed
        {210, 118},                          // weight 0.896 of 8.2 levels
        {225, 69},                           // half of 8.5 levels in the middle of the curve
        {240, 15},                           // weight 0.104 of 8.8 levels
        {249, 1},                            // a hundredth of a level is left
    };
    for (const Case& c : cases) EXPECT_EQ(t.steps[0][c.intensity], c.step) << c.intensity;
    EXPECT_FLOAT_EQ(t.tolerances[0][250], 49.0f) << "no amplitude left: 49 (1 + 0)^2";
}

// The factor turns 10 levels into 2.2, for both tables: 1 + 2.2 = 3.2 in the tolerance, and 16 *
// 2.2 + 1 = 36.2, cut to 36, in the step.
TEST(FrameTables, DegrainFactorScalesTheAmplitude) {
    Tables t(amplitudes(10.0, 0.0, {false, 250, 200}, kDegrainAmplitudeFactor));
    EXPECT_FLOAT_EQ(t.tolerances[0][7], static_cast<float>(49 * 3.2 * 3.2));
    EXPECT_EQ(t.steps[0][7], 36);
}

// A loaded block may hold any number: the conversions stay defined.
TEST(FrameTables, AmplitudesBeyondTheIntegerRangeSaturate) {
    struct Case {
        double amplitude;
        int32_t step;
    };
    // Converting a double outside the integer's range, or a NaN, is undefined in C++, so grainStep
    // has to settle these cases before it converts. An ordinary negative amplitude is not clamped:
    // 16 * -1 + 1 = -15.
    for (Case c : {Case{1e300, std::numeric_limits<int32_t>::max()}, Case{-1e300, std::numeric_limits<int32_t>::min()},
                   Case{kNaN, 0}, Case{-1.0, -15}, Case{0.0, 1}})
        EXPECT_EQ(grainStep(c.amplitude), c.step) << c.amplitude;
    EXPECT_EQ(degrainTolerance(1e300), std::numeric_limits<float>::infinity());
    // A NaN is unequal even to itself, so EXPECT_EQ could not test for it.
    EXPECT_TRUE(std::isnan(degrainTolerance(kNaN)));
    EXPECT_EQ(degrainTolerance(-1.0), 0.0f);
}
