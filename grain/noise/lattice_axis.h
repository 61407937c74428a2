// One axis of a lattice noise point: its cell's two lattice coordinates,
// hashed, and the Hermite weights of its fraction within the cell. Shared by
// the plain lattice noise and the wide evaluation, which must agree bit for bit.
#pragma once

#include <cstdint>

#include "grain/tables/grain_tables.h"

struct AxisPart {
    uint32_t hash[2];   // at the cell's lower and upper coordinate
    double blend[2];    // B0, B1: value weights of the lower and upper corner
    double tangent[2];  // T0, T1: gradient weights of the lower and upper corner
};

// Coordinates the fast cell split handles: floor(p) fits in 32 bits.
inline bool nearLatticeOrigin(double p) { return p > -2147483648.0 && p < 2147483648.0; }

// floor(p) as a lattice cell for coordinates beyond the integer range (or
// not a number, cell 0): rare, so kept out of the way of the common case.
uint32_t distantCell(double p, double& fraction);

// floor(p), of which only the low 16 bits count, and p - floor(p).
inline uint32_t splitCoordinate(double p, double& fraction) {
    if (!nearLatticeOrigin(p)) return distantCell(p, fraction);
    int32_t whole = static_cast<int32_t>(p);
    if (p < whole) --whole;
    fraction = p - whole;
    return static_cast<uint32_t>(whole) & 0xFFFFu;
}

// The axis hash of a 16-bit lattice coordinate through two permutations.
inline uint32_t axisHash(const uint8_t* low, const uint8_t* high, uint32_t n) {
    return (uint32_t{low[n & 0xFFu]} + uint32_t{high[n >> 8]}) & 0xFFu;
}

// s(t) = t^2 (3 - 2t); B0 = 1 - s, B1 = s; T0 = t (1 - t)^2, T1 = t^2 (t - 1).
inline void hermiteWeights(double t, double blend[2], double tangent[2]) {
    double s = t * t * (3.0 - 2.0 * t);
    blend[0] = 1.0 - s;
    blend[1] = s;
    tangent[0] = t * ((1.0 - t) * (1.0 - t));
    tangent[1] = t * t * (t - 1.0);
}

[[gnu::always_inline]] inline AxisPart axisPart(const GrainTables& tables, int axis, double p) {
    const uint8_t* low = tables.permutations[2 * axis];
    const uint8_t* high = tables.permutations[2 * axis + 1];
    double t;
    uint32_t cell = splitCoordinate(p, t);
    AxisPart part;
    part.hash[0] = axisHash(low, high, cell);
    part.hash[1] = axisHash(low, high, (cell + 1u) & 0xFFFFu);
    hermiteWeights(t, part.blend, part.tangent);
    return part;
}
