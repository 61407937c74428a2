// One committed checksum of the grain tables and of the octave sum over a
// fixed grid: both targets must compute them bit for bit alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "grain/noise/fractal_noise.h"
#include "tests/grain/tables/held_grain_tables.h"
#include "tests/grain/noise/noise_parameters.h"
#include "tests/support/fnv1a.h"

using testing_support::Fnv1a;

TEST(NoiseChecksum, TablesAreTheSameOnEveryTarget) {
    grain_testing::HeldGrainTables held;
    const GrainTables& tables = held.tables();
    Fnv1a sum;
    sum.add(tables.permutations, sizeof tables.permutations);
    sum.add(tables.gradX, 768 * sizeof(float));
    sum.add(tables.gradY, 768 * sizeof(float));
    sum.add(tables.gradZ, 768 * sizeof(float));
    sum.add(tables.shuffled, 769 * sizeof(uint16_t));
    EXPECT_EQ(sum.value, 0xe9f2fbd42d99645full);
}

// The grain pass's generator over rows and columns of a 64 x 64 region at a
// grain size of 2.5, for the four channel slices of one frame.
TEST(NoiseChecksum, OctaveSumIsTheSameOnEveryTarget) {
    grain_testing::HeldGrainTables held;
    std::unique_ptr<FractalNoise, void (*)(FractalNoise*)> noise{createFractalNoise(), releaseFractalNoise};
    ASSERT_NE(noise, nullptr);
    ASSERT_EQ(grain_testing::prepareWith(*noise, {}), kNoisePrepared);
    Fnv1a sum;
    for (double t : {17.5, 21.5, 25.5, 29.5}) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double point[3] = {y / 2.5, x / 2.5, t};
                float value = evaluateFractalNoise(*noise, point);
                sum.add(&value, sizeof value);
            }
        }
    }
    EXPECT_EQ(sum.value, 0x71262cb38c94394eull);
}
