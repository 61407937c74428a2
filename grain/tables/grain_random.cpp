/*
 * Each draw steps the state first and derives its number from the new state, so equal tables and
 * an equal starting state repeat the same sequence.
 */
#include "grain/tables/grain_random.h"

#include <bit>

#include "grain/tables/linear_congruential.h"

namespace {

uint32_t byteOf(uint32_t value, int index) { return (value >> (8 * index)) & 0xFFu; }

// Byte i of value through permutation first + i.
uint32_t substituteBytes(uint32_t value, const GrainTables& tables, int first) {
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i) result |= uint32_t{tables.permutations[first + i][byteOf(value, i)]} << (8 * i);
    return result;
}

}  // namespace

// Reads only the permutations, so it can run while the other tables are still being filled.
void stepGrainRandom(GrainRandom& random) {
    const GrainTables& tables = *random.tables;
    uint32_t x = advanceFullPeriod(random.state);
    // The low byte is dropped; the top byte of the result follows the new low byte.
    uint32_t y0 = tables.permutations[0][byteOf(x, 3)];
    uint32_t y1 = tables.permutations[1][byteOf(x, 1)];
    uint32_t y2 = tables.permutations[2][byteOf(x, 2)];
    uint32_t y3 = tables.permutations[3][y0];
    uint32_t y = y0 | y1 << 8 | y2 << 16 | y3 << 24;
    // Rotating by 4 puts bits of two neighbouring bytes into each byte, so the substitutions mix
    // across byte borders.
    y = substituteBytes(std::rotl(y, 4), tables, 4);
    random.state = substituteBytes(std::rotl(y, 5), tables, 8);
}

double uniformGrainRandom(GrainRandom& random) {
    stepGrainRandom(random);
    // The half keeps both ends out: state 0 gives 2^-33, the largest state 1 - 2^-33.
    return (random.state + 0.5) / 4294967296.0;
}

int32_t integerGrainRandom(GrainRandom& random, int32_t lo, int32_t hi) {
    double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    // The cast drops the fraction: for 0 to 255 the span is 256, and 0.999 gives 255.
    return lo + static_cast<int32_t>(uniformGrainRandom(random) * span);
}
