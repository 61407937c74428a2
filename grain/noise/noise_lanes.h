// The octave sum at neighbouring pixels of a row, for one noise slice: the
// points share their first and third coordinates (the row, the slice) and
// differ in the second (the column). On processors with AVX2 four of them
// are computed together, with AVX-512 eight: the shared axes once per row and
// slice, the columns' axes once per frame, and each lane does exactly the
// double and single-precision operations of the plain sum.
#pragma once

#include "grain/noise/fractal_noise.h"
#include "grain/noise/lattice_axis.h"

inline constexpr int kMostNoiseLanes = 8;

// The pixels of a block, computed together: 8 with AVX-512, else 4.
int noiseLaneCount();

// What the evaluations along one row of one slice share: the row's and the
// slice's lattice axes at every octave, and the octaves' amplitudes, as the
// plain octave sum computes them.
struct SharedNoiseAxes {
    double p0, p2;  // the shared coordinates, for the plain evaluations
    bool wide;      // false: an octave leaves the fast range, so the plain sum runs
    unsigned octaves;
    float amplitude[kMostNoiseOctaves];
    AxisPart row[kMostNoiseOctaves];
    AxisPart slice[kMostNoiseOctaves];
};

void shareNoiseAxes(const FractalNoise& noise, double p0, double p2, SharedNoiseAxes& shared);

// One frame's tables for the wide evaluation: the gradients laid out for it
// and, for the columns first .. first + columns - 1 in blocks of
// noiseLaneCount() at grain size `scale`, their lattice axes at every octave.
// Null where the processor lacks AVX2 or memory is short.
struct LaneTables;
LaneTables* createLaneTables(const FractalNoise& noise, int firstColumn, int columns, double scale);
void releaseLaneTables(LaneTables* tables);

// Whether this processor computes the lanes together.
bool wideNoiseAvailable();

// out[n] = F(p0, p1[n], p2) for every lane n whose bit is set in `wanted`
// (n below noiseLaneCount()): p0 and p2 from the shared axes, p1 the columns
// of block `block` of the lane tables ((first + noiseLaneCount() block + n) /
// scale). The other entries are left alone or filled, as is cheaper. Without
// lane tables (null) the plain evaluations run.
void evaluateNoiseLanes(const FractalNoise& noise, const LaneTables* lanes, const SharedNoiseAxes& shared, int block,
                        const double p1[kMostNoiseLanes], unsigned wanted, float out[kMostNoiseLanes]);

// The same, one plain evaluation per wanted lane: the reference.
void evaluateNoiseLanesPlain(const FractalNoise& noise, double p0, const double p1[kMostNoiseLanes], double p2,
                             unsigned wanted, float out[kMostNoiseLanes]);

// The lattice noise G at (p0, p1[n], p2) for the noiseLaneCount() lanes
// together; false (nothing computed) without AVX2 or for coordinates beyond
// the fast range. For the tests that hold it to latticeNoise bit for bit.
bool latticeNoiseLanes(const LaneTables& lanes, const GrainTables& tables, double p0, const double p1[kMostNoiseLanes],
                       double p2, double out[kMostNoiseLanes]);
