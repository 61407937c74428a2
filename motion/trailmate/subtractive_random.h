// The random generator of the per-item delays: Knuth's subtractive method
// with modulus 1,000,000,000, seeded from item identifiers.
#pragma once

#include <cstdint>

#include "host/services.h"

struct SubtractiveRandom {
    int32_t seedWord = 10400313;
    bool seeded = false;
    // Entries 1 to 55. Seeding from a seed word above 161803398 starts from a
    // negative value and leaves entries outside 0..999999999, so they are
    // held wide enough for what seeding makes of them.
    int64_t entries[56] = {};
    int first = 0;  // the two draw indices
    int second = 0;
};

// With a non-zero identifier the seed word becomes identifier + 10400313.
// The table is seeded when it never was or when the seed word is negative;
// otherwise the sequence continues. Returns a value in [0, 1): the draw
// times 0.000000001.
double drawSubtractiveRandom(SubtractiveRandom& generator, ItemID id);
