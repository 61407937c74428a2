// The octave sum at the four points of one pixel's noise slices: they share
// the first two coordinates and differ in the third. On processors with AVX2
// the four are computed together, the shared axes once, each lane doing
// exactly the double and single-precision operations of the plain sum.
#pragma once

#include "grain/core/fractal_noise.h"
#include "grain/core/grain_pixel.h"

// The gradient tables laid out for the wide evaluation: made once per frame
// from the bound tables; null where the processor lacks AVX2 or memory is short.
struct SliceGradients;
SliceGradients* createSliceGradients(const GrainTables& tables);
void releaseSliceGradients(SliceGradients* gradients);

// out[n] = F(p0, p1, t[n]) for every slice n whose bit is set in `wanted`;
// the other entries are left alone or filled, as is cheaper. Without
// gradients (null) the plain evaluations run.
void evaluateNoiseSlices(const FractalNoise& noise, const SliceGradients* gradients, double p0, double p1,
                         const double t[kNoiseSlices], unsigned wanted, float out[kNoiseSlices]);

// The lattice noise G at (p0, p1, p2[n]) for the four lanes together; false
// (nothing computed) without AVX2 or for coordinates beyond the fast range.
// For the tests that hold it to latticeNoise bit for bit.
bool latticeNoiseSlices(const GrainTables& tables, const SliceGradients& gradients, double p0, double p1,
                        const double p2[kNoiseSlices], double out[kNoiseSlices]);

// The same, one plain evaluation per wanted slice: the reference.
void evaluateNoiseSlicesPlain(const FractalNoise& noise, double p0, double p1, const double t[kNoiseSlices],
                              unsigned wanted, float out[kNoiseSlices]);

// Whether this processor computes the slices together.
bool wideNoiseAvailable();
