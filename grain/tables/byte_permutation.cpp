/*
 * Starts from the identity and only swaps within the first 256 entries, so they stay a permutation
 * for every seed; the tail is copied once both shuffles are done.
 */
#include "grain/tables/byte_permutation.h"

#include <utility>

#include "grain/tables/linear_congruential.h"

void fillBytePermutation(uint8_t (&table)[kPermutationLength], uint32_t seed) {
    for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c);
    // Two shuffles with different generators; each skips its first value.
    uint32_t x = advanceFullPeriod(seed);
    for (int c = 0; c < 256; ++c) {
        x = advanceFullPeriod(x);
        std::swap(table[c], table[(x >> 21) % 256]);
    }
    uint32_t y = advanceShortPeriod(seed);
    for (int c = 0; c < 256; ++c) {
        y = advanceShortPeriod(y);
        // y is below 233280, so the shift leaves 0 to 1822.
        std::swap(table[c], table[(y >> 7) % 256]);
    }
    for (int j = 256; j < kPermutationLength; ++j) table[j] = table[j % 256];
}
