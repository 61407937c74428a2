#include "motion/trailmate/subtractive_random.h"

namespace {

constexpr int64_t kModulus = 1000000000;
constexpr int64_t kSeedBase = 161803398;
constexpr uint32_t kSeedOffset = 10400313u;

int64_t plusModulusWhenNegative(int64_t value) { return value < 0 ? value + kModulus : value; }

void seedTable(SubtractiveRandom& g) {
    // The magnitude is taken once; the remainder keeps the difference's sign.
    int64_t magnitude = g.seedWord < 0 ? -static_cast<int64_t>(g.seedWord) : g.seedWord;
    int64_t m = (kSeedBase - magnitude) % kModulus;
    g.entries[55] = m;
    int64_t k = 1;
    for (int i = 1; i <= 54; ++i) {
        int j = (21 * i) % 55;
        g.entries[j] = k;
        int64_t next = plusModulusWhenNegative(m - k);
        m = g.entries[j];
        k = next;
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i <= 55; ++i)
            g.entries[i] = plusModulusWhenNegative(g.entries[i] - g.entries[1 + (i + 30) % 55]);
    }
    g.first = 0;
    g.second = 31;
    g.seedWord = 1;
    g.seeded = true;
}

int advance(int index) { return index + 1 == 56 ? 1 : index + 1; }

}  // namespace

double drawSubtractiveRandom(SubtractiveRandom& g, ItemID id) {
    if (id != 0) g.seedWord = static_cast<int32_t>(static_cast<uint32_t>(id) + kSeedOffset);
    if (!g.seeded || g.seedWord < 0) seedTable(g);
    g.first = advance(g.first);
    g.second = advance(g.second);
    int64_t d = plusModulusWhenNegative(g.entries[g.first] - g.entries[g.second]);
    // Out-of-range entries can give a difference outside the modulus; kept
    // as it is, it would be no value in [0, 1), and stored, later draws would
    // grow past any integer. It is reduced into the modulus instead.
    if (d < 0 || d >= kModulus) d = ((d % kModulus) + kModulus) % kModulus;
    g.entries[g.first] = d;
    return static_cast<double>(d) * 0.000000001;
}
