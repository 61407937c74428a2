// Committed entries of the grain tables and one checksum of the octave sum
// over a fixed grid: both targets must compute them bit for bit alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "grain/noise/fractal_noise.h"
#include "tests/grain/tables/held_grain_tables.h"
#include "tests/grain/noise/noise_parameters.h"
#include "tests/support/fnv1a.h"

using testing_support::Fnv1a;

// Entries of the tables at both ends, as the fixed seeds give them; the
// gradients are exact floats, so both targets must draw them bit for bit.
TEST(NoiseChecksum, TablesHoldTheSameEntriesOnEveryTarget) {
    grain_testing::HeldGrainTables held;
    const GrainTables& tables = held.tables();
    struct PermutationCase {
        int permutation;
        uint8_t head[8];
        uint8_t last;  // entry 255
    };
    const PermutationCase permutations[] = {
        {0, {137, 226, 89, 2, 231, 252, 86, 21}, 1},
        {11, {163, 155, 80, 20, 96, 30, 231, 14}, 206},
    };
    for (const PermutationCase& c : permutations) {
        SCOPED_TRACE(c.permutation);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(tables.permutations[c.permutation][i], c.head[i]) << i;
        EXPECT_EQ(tables.permutations[c.permutation][255], c.last);
    }
    struct GradientCase {
        int index;
        float x, y, z;
    };
    const GradientCase gradients[] = {
        {0, -7.50963783f, 6.50002241f, -5.0737586f},
        {1, 1.5728699f, -8.90694523f, 7.03044939f},
        {255, -2.65845966f, -3.97830963f, 4.90277481f},
    };
    for (const GradientCase& c : gradients) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(tables.gradX[c.index], c.x);
        EXPECT_EQ(tables.gradY[c.index], c.y);
        EXPECT_EQ(tables.gradZ[c.index], c.z);
    }
    const uint16_t shuffledHead[] = {76, 87, 32, 115, 65, 177, 129, 51};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(tables.shuffled[i], shuffledHead[i]) << i;
    EXPECT_EQ(tables.shuffled[255], 172);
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
