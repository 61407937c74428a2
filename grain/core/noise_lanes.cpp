/*
 * Computes the octave sum at four points that share their first and third coordinates and differ
 * in the second. shareNoiseAxes runs first and stores, per octave, the amplitude and the hashes
 * and weights of the two shared axes; evaluateNoiseLanes then has just the second axis left to
 * work out. With AVX2 the four lanes go through wideOctaveSum together; whenever that path does
 * not apply or gives up, evaluateNoiseLanesPlain computes each wanted lane from the original
 * coordinates. The wide code repeats the plain order of operations so that both paths round alike.
 */
#include "grain/core/noise_lanes.h"

#include <cstdint>

#include "grain/core/allocation.h"
#include "grain/core/lattice_axis.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
// Left undefined on other processors, where the #if below reads it as 0 and selects the plain
// versions.
#define WIDE_NOISE 1
#endif

// Octaves run up to octaveFloor regardless, then on to octaveCap while the budget stays above the
// threshold. With budget 1, amplitude 0.5, ratio 0.5, threshold 0.1, floor 1 and cap 8, the budget
// goes 1, 0.5, 0.25, 0.125, 0.0625 and four octaves are stored. The arrays in shared need room for
// the larger of floor and cap.
void shareNoiseAxes(const FractalNoise& noise, double p0, double p2, SharedNoiseAxes& shared) {
    shared.p0 = p0;
    shared.p2 = p2;
    shared.wide = true;
    double q0 = p0 * noise.frequency + noise.offsets[0];
    double q2 = p2 * noise.frequency + noise.offsets[2];
    float amplitude = noise.startAmplitude;
    float budget = noise.amplitudeBudget;
    unsigned k = 0;
    while (k < noise.octaveFloor || (k < noise.octaveCap && budget > noise.threshold)) {
        // Doubling can carry a coordinate out of the fast range at a later octave, so each one is
        // tested; a single miss sends the whole sum down the plain path.
        if (!nearLatticeOrigin(q0) || !nearLatticeOrigin(q2)) shared.wide = false;
        shared.amplitude[k] = amplitude;
        shared.row[k] = axisPart(*noise.tables, 0, q0);
        shared.slice[k] = axisPart(*noise.tables, 2, q2);
        ++k;
        budget = budget - amplitude;
        amplitude = amplitude * noise.ratio;
        q0 = 2.0 * q0;
        q2 = 2.0 * q2;
    }
    shared.octaves = k;
}

void evaluateNoiseLanesPlain(const FractalNoise& noise, double p0, const double p1[kNoiseLanes], double p2,
                             unsigned wanted, float out[kNoiseLanes]) {
    for (int n = 0; n < kNoiseLanes; ++n) {
        if (!(wanted & (1u << n))) continue;
        const double point[3] = {p0, p1[n], p2};
        out[n] = evaluateFractalNoise(noise, point);
    }
}

#if WIDE_NOISE

// Each gradient's three components side by side, widened to double as the
// plain sum widens them, so that one load fetches a lane's whole gradient
// (gathers are slow on many processors).
struct LaneGradients {
    // Indexed by the plain sum of three hashes, at most 3 * 255 = 765, so the tripled table needs
    // no wrap. The unused fourth double pads each gradient to 32 bytes, which the aligned loads in
    // loadGradients require.
    alignas(32) double xyz[kGradientCount * 3][4];
    void* block;  // what the allocation gave, 16-byte aligned
};

namespace {

// The second axis of the four points: the lanes' hashes and weights.
struct WideAxis {
    uint32_t hash[2][kNoiseLanes];
    __m256d blend[2];
    __m256d tangent[2];
};

// False when a lane lies beyond the fast cell split's range (the plain sum
// then takes over).
__attribute__((target("avx2"))) bool wideAxis(const GrainTables& tables, __m256d p, WideAxis& axis) {
    double lanes[kNoiseLanes];
    _mm256_storeu_pd(lanes, p);
    // Has to precede the conversion below, which turns any value outside the 32-bit range into the
    // same integer and would hash the wrong cell.
    for (double lane : lanes)
        if (!nearLatticeOrigin(lane)) return false;
    // floor(p) through the integer and back, as the plain split does (which
    // keeps the sign of a zero fraction the same).
    __m128i whole = _mm256_cvttpd_epi32(_mm256_floor_pd(p));
    // For p = -0.25 the floor is -1 and t is 0.75; the lower cell becomes 0xFFFF and the upper one
    // wraps to 0.
    __m256d t = _mm256_sub_pd(p, _mm256_cvtepi32_pd(whole));
    int32_t cells[kNoiseLanes];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), whole);
    const uint8_t* low = tables.permutations[2];
    const uint8_t* high = tables.permutations[3];
    for (int n = 0; n < kNoiseLanes; ++n) {
        uint32_t cell = static_cast<uint32_t>(cells[n]) & 0xFFFFu;
        axis.hash[0][n] = axisHash(low, high, cell);
        axis.hash[1][n] = axisHash(low, high, (cell + 1u) & 0xFFFFu);
    }
    const __m256d one = _mm256_set1_pd(1.0);
    // The products are grouped as in axisPart; regrouping them could change the last bits and
    // break the match with the plain noise.
    __m256d tt = _mm256_mul_pd(t, t);
    __m256d s = _mm256_mul_pd(tt, _mm256_sub_pd(_mm256_set1_pd(3.0), _mm256_mul_pd(_mm256_set1_pd(2.0), t)));
    __m256d rest = _mm256_sub_pd(one, t);
    axis.blend[0] = _mm256_sub_pd(one, s);
    axis.blend[1] = s;
    axis.tangent[0] = _mm256_mul_pd(t, _mm256_mul_pd(rest, rest));
    axis.tangent[1] = _mm256_mul_pd(tt, _mm256_sub_pd(t, one));
    return true;
}

// The gradients of the four lanes' corners as lanes of x, y and z components.
struct WideGradient {
    __m256d x, y, z;
};

__attribute__((target("avx2"))) inline WideGradient loadGradients(const LaneGradients& gradients, uint32_t base,
                                                                   const uint32_t hash[kNoiseLanes]) {
    __m256d g0 = _mm256_load_pd(gradients.xyz[base + hash[0]]);
    __m256d g1 = _mm256_load_pd(gradients.xyz[base + hash[1]]);
    __m256d g2 = _mm256_load_pd(gradients.xyz[base + hash[2]]);
    __m256d g3 = _mm256_load_pd(gradients.xyz[base + hash[3]]);
    // Transposes four gradients into component lanes. The low unpack of g0 and g1 gives x0 x1 z0
    // z1 and the high one y0 y1 and padding; selector 0x20 then joins the low halves into x or y,
    // and 0x31 the high halves into z.
    __m256d xz01 = _mm256_unpacklo_pd(g0, g1), y01 = _mm256_unpackhi_pd(g0, g1);
    __m256d xz23 = _mm256_unpacklo_pd(g2, g3), y23 = _mm256_unpackhi_pd(g2, g3);
    return WideGradient{_mm256_permute2f128_pd(xz01, xz23, 0x20), _mm256_permute2f128_pd(y01, y23, 0x20),
                        _mm256_permute2f128_pd(xz01, xz23, 0x31)};
}

// G at (p0, p1[n], p2) for the four lanes, the first and third axes given,
// summed corner by corner as the plain lattice noise sums them.
__attribute__((target("avx2"))) bool wideLattice(const GrainTables& tables, const LaneGradients& gradients,
                                                 const AxisPart& x, __m256d p1, const AxisPart& z,
                                                 __m256d& result) {
    WideAxis y;
    if (!wideAxis(tables, p1, y)) return false;
    __m256d sum = _mm256_setzero_pd();
    for (int a = 0; a < 2; ++a) {
        const __m256d xt = _mm256_set1_pd(x.tangent[a]), xb = _mm256_set1_pd(x.blend[a]);
        for (int b = 0; b < 2; ++b) {
            for (int d = 0; d < 2; ++d) {
                const __m256d zt = _mm256_set1_pd(z.tangent[d]), zb = _mm256_set1_pd(z.blend[d]);
                WideGradient g = loadGradients(gradients, x.hash[a] + z.hash[d], y.hash[b]);
                __m256d termX = _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(g.x, xt), y.blend[b]), zb);
                __m256d termY = _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(g.y, xb), y.tangent[b]), zb);
                __m256d termZ = _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(g.z, xb), y.blend[b]), zt);
                // The three terms are added to each other before they join the sum, as in
                // latticeNoise. The target attribute names avx2 alone: with fma added, the
                // compiler could fuse multiplies and adds and round differently.
                sum = _mm256_add_pd(sum, _mm256_add_pd(_mm256_add_pd(termX, termY), termZ));
            }
        }
    }
    result = sum;
    return true;
}

// Takes and returns plain arrays, so that latticeNoiseLanes, compiled without the avx2 target,
// handles no 256-bit values. out is untouched on failure.
__attribute__((target("avx2"))) bool wideLatticeStored(const GrainTables& tables, const LaneGradients& gradients,
                                                       double p0, const double p1[kNoiseLanes], double p2,
                                                       double out[kNoiseLanes]) {
    __m256d g;
    const AxisPart x = axisPart(tables, 0, p0), z = axisPart(tables, 2, p2);
    if (!wideLattice(tables, gradients, x, _mm256_loadu_pd(p1), z, g)) return false;
    _mm256_storeu_pd(out, g);
    return true;
}

// The octave loop of evaluateFractalNoise over four lanes, its shared axes
// and amplitudes given; false when a lane leaves the fast range at some octave.
__attribute__((target("avx2"))) bool wideOctaveSum(const FractalNoise& noise, const LaneGradients& gradients,
                                                   const SharedNoiseAxes& shared, const double p1[kNoiseLanes],
                                                   float out[kNoiseLanes]) {
    __m256d q1 = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(p1), _mm256_set1_pd(noise.frequency)),
                               _mm256_set1_pd(noise.offsets[1]));
    __m128 sum = _mm_set1_ps(noise.startValue);
    for (unsigned k = 0; k < shared.octaves; ++k) {
        __m256d g;
        // Giving up midway is harmless to the caller, since out is stored after the last octave
        // and the plain path starts over.
        if (!wideLattice(*noise.tables, gradients, shared.row[k], q1, shared.slice[k], g)) return false;
        // The running sum is single precision: each octave widens it, adds in double and rounds
        // back. Keeping it in double throughout would give different results.
        __m256d added = _mm256_add_pd(_mm256_cvtps_pd(sum), _mm256_mul_pd(g, _mm256_set1_pd(shared.amplitude[k])));
        sum = _mm256_cvtpd_ps(added);
        q1 = _mm256_mul_pd(_mm256_set1_pd(2.0), q1);
    }
    _mm_storeu_ps(out, sum);
    return true;
}

}  // namespace

bool wideNoiseAvailable() {
    // Tested once, on the first call. createLaneGradients returns null without AVX2, so holding
    // gradients is proof enough for evaluateNoiseLanes to enter the wide code.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

LaneGradients* createLaneGradients(const GrainTables& tables) {
    if (!wideNoiseAvailable()) return nullptr;
    // The allocation is 16-byte aligned, so moving up to a multiple of 32 costs at most 16 bytes:
    // a block at 0x1010 gives 0x1020, one at 0x1020 stays there. The block pointer is kept because
    // that is what must be released.
    constexpr size_t kSlack = alignof(LaneGradients) - 16;
    void* block = grainAllocate(sizeof(LaneGradients) + kSlack);
    if (!block) return nullptr;
    auto address = reinterpret_cast<uintptr_t>(block);
    auto* gradients = reinterpret_cast<LaneGradients*>((address + kSlack) & ~uintptr_t{alignof(LaneGradients) - 1});
    gradients->block = block;
    for (int c = 0; c < kGradientCount * 3; ++c) {
        double* g = gradients->xyz[c];
        g[0] = tables.gradX[c], g[1] = tables.gradY[c], g[2] = tables.gradZ[c], g[3] = 0.0;
    }
    return gradients;
}

void releaseLaneGradients(LaneGradients* gradients) {
    if (gradients) grainRelease(gradients->block);
}

bool latticeNoiseLanes(const GrainTables& tables, const LaneGradients& gradients, double p0,
                       const double p1[kNoiseLanes], double p2, double out[kNoiseLanes]) {
    if (!wideNoiseAvailable() || !nearLatticeOrigin(p0) || !nearLatticeOrigin(p2)) return false;
    return wideLatticeStored(tables, gradients, p0, p1, p2, out);
}

void evaluateNoiseLanes(const FractalNoise& noise, const LaneGradients* gradients, const SharedNoiseAxes& shared,
                        const double p1[kNoiseLanes], unsigned wanted, float out[kNoiseLanes]) {
    // One lane alone is cheaper the plain way.
    bool several = (wanted & (wanted - 1)) != 0;
    // wanted & (wanted - 1) drops the lowest set bit, so 0100 gives 0 and 0110 gives 0100, meaning
    // several. The wide sum fills all four lanes, wanted or not.
    if (gradients && several && shared.wide && wideOctaveSum(noise, *gradients, shared, p1, out)) return;
    evaluateNoiseLanesPlain(noise, shared.p0, p1, shared.p2, wanted, out);
}

#else

struct LaneGradients {};

bool wideNoiseAvailable() { return false; }

LaneGradients* createLaneGradients(const GrainTables&) { return nullptr; }

void releaseLaneGradients(LaneGradients*) {}

bool latticeNoiseLanes(const GrainTables&, const LaneGradients&, double, const double*, double, double*) {
    return false;
}

void evaluateNoiseLanes(const FractalNoise& noise, const LaneGradients*, const SharedNoiseAxes& shared,
                        const double p1[kNoiseLanes], unsigned wanted, float out[kNoiseLanes]) {
    evaluateNoiseLanesPlain(noise, shared.p0, p1, shared.p2, wanted, out);
}

#endif
