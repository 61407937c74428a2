/*
 * Mixes a seed into three bytes and combines them linearly into offsets, so equal seeds sample the
 * same noise.
 */
#include "grain/noise/noise_offsets.h"

NoiseSeedBytes noiseSeedBytes(int32_t seed) {
    uint32_t s = static_cast<uint32_t>(seed);
    NoiseSeedBytes bytes;
    // Unsigned wrap-around keeps the remainder right, as 256 divides 2^32: seed 123 gives t = 58,
    // u = 123, v = 65.
    bytes.t = ((s >> 4) + 7u * (s >> 17) - 87u * s) % 256u;
    bytes.u = (s ^ (s >> 8) ^ (s >> 16) ^ (s >> 24)) & 0xFFu;
    bytes.v = bytes.t ^ bytes.u;
    return bytes;
}

void noiseOffsets(int32_t seed, double offsets[3]) {
    if (seed == 0) {
        offsets[0] = offsets[1] = offsets[2] = 0.0;
        return;
    }
    NoiseSeedBytes b = noiseSeedBytes(seed);
    double t = b.t, u = b.u, v = b.v;
    offsets[0] = 6.11223334455 * t - 1.1114344343 * u + 0.823455;
    offsets[1] = 0.88652942634 * u + 0.2433344211 * t + 0.338374;
    offsets[2] = 22.436892 * v - 1.1122222 * t - 0.1273;
}
