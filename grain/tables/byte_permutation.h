// A byte permutation of 0 to 255 shuffled from a seed, extended to 520 entries.
#pragma once

#include <cstdint>

#include "grain/tables/grain_tables.h"

// Entries 0 to 255 hold each value once; entry j >= 256 equals entry j mod 256.
void fillBytePermutation(uint8_t (&table)[kPermutationLength], uint32_t seed);
