// Where a seed moves the sampling point in noise space.
#pragma once

#include <cstdint>

// Bytes mixed from the seed, each 0 to 255.
struct NoiseSeedBytes {
    uint32_t t;  // (s >> 4) + 7 (s >> 17) - 87 s, mod 256
    uint32_t u;  // the XOR of the seed's four bytes
    uint32_t v;  // t XOR u
};

NoiseSeedBytes noiseSeedBytes(int32_t seed);

// The offsets o0, o1, o2 added to the scaled point; all 0 for the seed 0.
void noiseOffsets(int32_t seed, double offsets[3]);
