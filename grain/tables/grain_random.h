// GrainRandom: a 32-bit state stepped by a linear congruential step followed
// by byte substitutions through the twelve permutations of the grain tables.
#pragma once

#include <cstdint>

#include "grain/tables/grain_tables.h"

struct GrainRandom {
    const GrainTables* tables;  // perm0 to perm11 are the substitution tables
    uint32_t state;
};

void stepGrainRandom(GrainRandom& random);
// Steps, then (state + 0.5) / 2^32: strictly between 0 and 1.
double uniformGrainRandom(GrainRandom& random);
// lo plus the integer part of uniform * (hi - lo + 1): from lo to hi.
int32_t integerGrainRandom(GrainRandom& random, int32_t lo, int32_t hi);
