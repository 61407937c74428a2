// What the grain tables hold: all of it follows from twelve fixed seeds.
#include <utility>

#include "grain/tables/byte_permutation.h"
#include "grain/tables/grain_random.h"
#include "grain/tables/grain_tables.h"

namespace {

// One per permutation, all different. Changing any of them changes every
// table and therefore every grain pattern.
constexpr uint32_t kPermutationSeeds[kPermutationCount] = {
    0x243F6A88u, 0x85A308D3u, 0x13198A2Eu, 0x03707344u, 0xA4093822u, 0x299F31D0u,
    0x082EFA98u, 0xEC4E6C89u, 0x452821E6u, 0x38D01377u, 0xBE5466CFu, 0x34E90C6Cu,
};

constexpr uint32_t kRandomStart = 1234;

void fillShuffleTable(GrainTables& tables, GrainRandom& random) {
    for (int c = 0; c < 256; ++c) tables.shuffled[c] = static_cast<uint16_t>(c);
    for (int c = 0; c < 256; ++c) std::swap(tables.shuffled[c], tables.shuffled[integerGrainRandom(random, 0, 255)]);
    for (int j = 256; j <= 768; ++j) tables.shuffled[j] = tables.shuffled[j % 256];
}

// A component uniform in (-1, 1), kept in single precision.
float drawComponent(GrainRandom& random) { return static_cast<float>(2.0 * uniformGrainRandom(random) - 1.0); }

// Uniform inside the ball of radius kGradientRadius: points of the cube
// outside the unit ball are drawn again.
void fillGradients(GrainTables& tables, GrainRandom& random) {
    for (int c = 0; c < kGradientCount; ++c) {
        float x, y, z;
        do {
            x = drawComponent(random);
            y = drawComponent(random);
            z = drawComponent(random);
        } while (x * x + y * y + z * z > 1.0f);
        for (int copy = c; copy < 3 * kGradientCount; copy += kGradientCount) {
            tables.gradX[copy] = static_cast<float>(kGradientRadius * x);
            tables.gradY[copy] = static_cast<float>(kGradientRadius * y);
            tables.gradZ[copy] = static_cast<float>(kGradientRadius * z);
        }
    }
}

}  // namespace

void fillBytePermutations(GrainTables& tables) {
    for (int i = 0; i < kPermutationCount; ++i) fillBytePermutation(tables.permutations[i], kPermutationSeeds[i]);
}

void fillShuffleAndGradients(GrainTables& tables) {
    GrainRandom random{&tables, kRandomStart};
    fillShuffleTable(tables, random);
    fillGradients(tables, random);
}
