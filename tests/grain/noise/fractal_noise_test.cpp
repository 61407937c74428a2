// The octave sum F: derived values, the octave loop and its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "grain/noise/fractal_noise.h"
#include "grain/noise/lattice_noise.h"
#include "grain/noise/noise_offsets.h"
#include "tests/grain/tables/held_grain_tables.h"
#include "tests/grain/noise/noise_parameters.h"

namespace {

using Parameters = grain_testing::NoiseParameters;

// The parameters default to the grain pass's settings.
class FractalNoiseTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the generator
    // without checking it again.
    void SetUp() override { ASSERT_NE(noise, nullptr); }

    int prepare(const Parameters& p) { return grain_testing::prepareWith(*noise, p); }

    // The first `octaves` terms of the octave sum, written out in double precision.
    double octaveSum(const double point[3], int octaves) const {
        double p[3];
        // The offset is added after scaling and is therefore doubled along with the point: octave
        // k samples at 2^k * (point * frequency + offset).
        for (int j = 0; j < 3; ++j) p[j] = point[j] * noise->frequency + noise->offsets[j];
        double sum = noise->baseValue, amplitude = noise->baseAmplitude;
        for (int k = 0; k < octaves; ++k) {
            sum += amplitude * latticeNoise(held.tables(), p);
            // Uses the limited ratio that prepare derived, not the gain that was asked for.
            amplitude *= noise->ratio;
            for (double& coordinate : p) coordinate *= 2.0;
        }
        return sum;
    }

    // Declared before the generator, so the tables are held first and let go last.
    grain_testing::HeldGrainTables held;
    std::unique_ptr<FractalNoise, void (*)(FractalNoise*)> noise{createFractalNoise(), releaseFractalNoise};
};

}  // namespace

TEST(NoiseOffsets, FollowFromTheSeed) {
    // Starts away from zero, so the zeros expected for seed 0 must really have been written.
    double offsets[3] = {-1, -1, -1};
    noiseOffsets(0, offsets);
    EXPECT_EQ(offsets[0], 0.0);
    EXPECT_EQ(offsets[1], 0.0);
    EXPECT_EQ(offsets[2], 0.0);

    NoiseSeedBytes bytes = noiseSeedBytes(123);
    EXPECT_EQ(bytes.t, 58u);
    EXPECT_EQ(bytes.u, 123u);
    EXPECT_EQ(bytes.v, 65u);
    noiseOffsets(123, offsets);
    EXPECT_NEAR(offsets[0], 218.6266, 1e-4);
    EXPECT_NEAR(offsets[1], 123.4949, 1e-4);
    EXPECT_NEAR(offsets[2], 1393.7618, 1e-4);

    // All four bytes count, taken without sign.
    bytes = noiseSeedBytes(-1);
    EXPECT_EQ(bytes.u, 0u);
    // The shifts work on the unsigned value and bring in zeros. Modulo 256 the terms are 255, 249
    // and 87, which add up to 591 and leave 79.
    EXPECT_EQ(bytes.t, ((0xFFFFFFFFu >> 4) + 7u * (0xFFFFFFFFu >> 17) + 87u) % 256u);
}

// A new generator has no positive size, so prepare refuses it. Evaluating it anyway is defined and
// gives 0.
TEST_F(FractalNoiseTest, ANewGeneratorNeedsItsParameters) {
    EXPECT_EQ(prepareFractalNoise(*noise), kNoiseSizeNotPositive);
    const double point[3] = {0.5, 0.5, 0.5};
    EXPECT_EQ(evaluateFractalNoise(*noise, point), 0.0f) << "no octaves, value 0";
}

TEST_F(FractalNoiseTest, SizeNotAboveZeroDerivesNothing) {
    ASSERT_EQ(prepare(Parameters{.size = 4.0}), kNoisePrepared);
    EXPECT_EQ(noise->frequency, 0.25);
    // NaN fails every comparison, so it is refused only if the check asks for a size above zero
    // instead of rejecting sizes at or below it.
    for (double size : {0.0, -1.0, -0.0, std::numeric_limits<double>::quiet_NaN()}) {
        // Seed 0 would give zero offsets and 7 octaves would raise the cap, so a refused call that
        // still derived something would show in the checks below. The values from size 4 have to
        // survive.
        EXPECT_EQ(prepare(Parameters{.size = size, .seed = 0, .maxOctaves = 7}), kNoiseSizeNotPositive) << size;
        EXPECT_EQ(noise->frequency, 0.25) << size;
        EXPECT_EQ(noise->octaveCap, 3) << size;
        EXPECT_NE(noise->offsets[0], 0.0) << size;
    }
}

TEST_F(FractalNoiseTest, GrainPassSettingsDeriveTheirBudget) {
    ASSERT_EQ(prepare(Parameters{}), kNoisePrepared);
    EXPECT_EQ(noise->frequency, 1.0);
    EXPECT_EQ(noise->octaveFloor, 1);
    EXPECT_EQ(noise->octaveCap, 3);
    EXPECT_EQ(noise->ratio, 0.85f);
    // Three octaves have amplitudes 1, 0.85 and 0.7225, together 2.5725, and the budget lies
    // slightly below that. After two octaves 0.7199275 is left, so a third is still due and then
    // spends it.
    EXPECT_NEAR(noise->amplitudeBudget, 2.5699275, 1e-6);
    EXPECT_NEAR(noise->amplitudeBudget - 1.0f - 0.85f, 0.7199275, 1e-6) << "before the third octave";
}

TEST_F(FractalNoiseTest, GainIsLimited) {
    struct Case {
        double gain;
        float ratio;
    };
    // The ratio is held between 0.00001 and 0.95. Both ends are allowed values, and zero or
    // negative gains come out at the lower end.
    for (Case c : {Case{1.2, 0.95f}, Case{0.95, 0.95f}, Case{0.5, 0.5f}, Case{0.00002, 0.00002f},
                   Case{0.00001, 0.00001f}, Case{0.0, 0.00001f}, Case{-3.0, 0.00001f}}) {
        ASSERT_EQ(prepare(Parameters{.gain = c.gain}), kNoisePrepared);
        EXPECT_EQ(noise->ratio, c.ratio) << c.gain;
    }
}

TEST_F(FractalNoiseTest, OctaveLimitsAreAtMost13AndTheCapNotBelowTheFloor) {
    struct Case {
        uint8_t minOctaves, maxOctaves;
        uint16_t floor, cap;
    };
    // Both limits are first held to 13, and a cap below the floor is raised to it: 5 and 2 give 5
    // and 5. Zero octaves remain allowed.
    for (Case c : {Case{1, 3, 1, 3}, Case{0, 0, 0, 0}, Case{5, 2, 5, 5}, Case{20, 30, 13, 13}, Case{2, 255, 2, 13}}) {
        ASSERT_EQ(prepare(Parameters{.minOctaves = c.minOctaves, .maxOctaves = c.maxOctaves}), kNoisePrepared);
        EXPECT_EQ(noise->octaveFloor, c.floor) << int{c.minOctaves} << " " << int{c.maxOctaves};
        EXPECT_EQ(noise->octaveCap, c.cap) << int{c.minOctaves} << " " << int{c.maxOctaves};
    }
}

// F against the octave sum written out with one octave fewer, as many, and
// one more: only the right count agrees.
TEST_F(FractalNoiseTest, OctavesStopAtTheFloorTheCapOrTheBudget) {
    struct Case {
        const char* what;
        Parameters parameters;
        int octaves;
    };
    // Each case lets a different limit decide. With gain 0.5 the amplitudes are 1, 0.5 and 0.25,
    // and the budget runs out after the third, long before the cap of 13. With threshold 10 the
    // floor of 4 still has to be reached.
    const Case cases[] = {
        {"grain pass", Parameters{}, 3},
        {"cap raised to the floor", Parameters{.minOctaves = 5, .maxOctaves = 2}, 5},
        {"at most 13", Parameters{.gain = 0.95, .threshold = 0.0, .maxOctaves = 20}, 13},
        {"budget spent", Parameters{.gain = 0.5, .threshold = 0.3, .maxOctaves = 13}, 3},
        {"floor despite the budget", Parameters{.threshold = 10.0, .minOctaves = 4, .maxOctaves = 8}, 4},
        {"scaled and offset", Parameters{.size = 3.5, .baseValue = 0.25, .seed = 0}, 3},
    };
    const double points[][3] = {{0.3, 0.7, 17.5}, {10.25, 3.1, 21.5}, {-4.4, 100.9, 29.5}, {7.77, 1.23, 0.01}};
    for (const Case& c : cases) {
        ASSERT_EQ(prepare(c.parameters), kNoisePrepared) << c.what;
        // Counts the sums with one octave fewer or more that clearly differ, out of 4 points times
        // 2 neighbours = 8. Six are enough, because a single octave may happen to be near zero at
        // some point.
        int telling = 0;
        for (const auto& point : points) {
            double value = evaluateFractalNoise(*noise, point);
            EXPECT_NEAR(value, octaveSum(point, c.octaves), 1e-5) << c.what;
            for (int other : {c.octaves - 1, c.octaves + 1}) {
                double distance = std::fabs(value - octaveSum(point, other));
                if (distance > 1e-3) ++telling;
            }
        }
        EXPECT_GE(telling, 6) << c.what << ": the neighbouring counts must be told apart";
    }
}

TEST_F(FractalNoiseTest, NoOctavesGiveTheBaseValue) {
    // 0.25 is exact in float and no octave is added to it, so the result can be compared for
    // equality.
    ASSERT_EQ(prepare(Parameters{.baseValue = 0.25, .minOctaves = 0, .maxOctaves = 0}), kNoisePrepared);
    const double point[3] = {1.3, 2.6, 3.9};
    EXPECT_EQ(evaluateFractalNoise(*noise, point), 0.25f);
}
