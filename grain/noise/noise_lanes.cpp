#include "grain/noise/noise_lanes.h"

#include <cstdint>

#include "common/vector_level.h"
#include "common/vector_target.h"
#include "grain/tables/allocation.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define WIDE_NOISE 1
#endif

namespace {

// The octaves the generator sums and their amplitudes, as its loop counts them.
unsigned octaveAmplitudes(const FractalNoise& noise, float amplitude[kMostNoiseOctaves]) {
    float a = noise.startAmplitude;
    float budget = noise.amplitudeBudget;
    unsigned k = 0;
    while (k < noise.octaveFloor || (k < noise.octaveCap && budget > noise.threshold)) {
        amplitude[k++] = a;
        budget = budget - a;
        a = a * noise.ratio;
    }
    return k;
}

}  // namespace

void shareNoiseAxes(const FractalNoise& noise, double p0, double p2, SharedNoiseAxes& shared) {
    shared.p0 = p0;
    shared.p2 = p2;
    shared.wide = true;
    shared.octaves = octaveAmplitudes(noise, shared.amplitude);
    double q0 = p0 * noise.frequency + noise.offsets[0];
    double q2 = p2 * noise.frequency + noise.offsets[2];
    for (unsigned k = 0; k < shared.octaves; ++k, q0 = 2.0 * q0, q2 = 2.0 * q2) {
        if (!nearLatticeOrigin(q0) || !nearLatticeOrigin(q2)) shared.wide = false;
        shared.row[k] = axisPart(*noise.tables, 0, q0);
        shared.slice[k] = axisPart(*noise.tables, 2, q2);
    }
}

void evaluateNoiseLanesPlain(const FractalNoise& noise, double p0, const double p1[kMostNoiseLanes], double p2,
                             unsigned wanted, float out[kMostNoiseLanes]) {
    for (int n = 0; n < kMostNoiseLanes; ++n) {
        if (!(wanted & (1u << n))) continue;
        const double point[3] = {p0, p1[n], p2};
        out[n] = evaluateFractalNoise(noise, point);
    }
}

#if WIDE_NOISE

namespace {

// One gradient of the lane tables: x, y, z and a zero.
using LaneGradient = double[4];

// The second axis of a block's points at one octave: the lanes' hashes, as
// byte offsets into the gradient rows (so that a gradient's address is one
// addition), and their Hermite weights.
template <int Lanes>
struct WideAxis {
    alignas(64) double blend[2][Lanes];
    alignas(64) double tangent[2][Lanes];
    uint32_t offset[2][Lanes];
    bool near;  // every lane within the fast cell split's range
};

// The columns' axes, lane by lane through the plain axis split (so each
// lane's weights are the plain ones by construction).
template <int Lanes>
void columnAxis(const GrainTables& tables, const double q[Lanes], WideAxis<Lanes>& axis) {
    axis = {};
    axis.near = true;
    for (int n = 0; n < Lanes; ++n) axis.near = axis.near && nearLatticeOrigin(q[n]);
    if (!axis.near) return;
    for (int n = 0; n < Lanes; ++n) {
        const AxisPart part = axisPart(tables, 1, q[n]);
        for (int i = 0; i < 2; ++i) {
            axis.blend[i][n] = part.blend[i];
            axis.tangent[i][n] = part.tangent[i];
            axis.offset[i][n] = part.hash[i] * sizeof(LaneGradient);
        }
    }
}

// The vectors of a width's lanes: doubles and floats.
template <int Lanes>
struct LaneVectors;
template <>
struct LaneVectors<4> {
    using Doubles = __m256d;
    using Singles = __m128;
};
template <>
struct LaneVectors<8> {
    using Doubles = __m512d;
    using Singles = __m256;
};

// The gradients of the lanes' corners as lanes of x, y and z components.
template <int Lanes>
struct Gradients {
    typename LaneVectors<Lanes>::Doubles x, y, z;
};

// One vector width's evaluation.
struct WideNoise {
    int lanes;
    bool (*octaveSum)(const FractalNoise& noise, const LaneTables& lanes, const SharedNoiseAxes& shared, int block,
                      float* out);
    bool (*lattice)(const LaneTables& lanes, const GrainTables& tables, double p0, const double* p1, double p2,
                    double* out);
};

}  // namespace

// Each gradient's three components side by side, widened to double as the
// plain sum widens them, so that one load fetches a lane's whole gradient;
// then the columns' axes of the width's blocks.
struct LaneTables {
    alignas(64) LaneGradient gradients[kGradientCount * 3];
    void* block;  // what the allocation gave, 16-byte aligned
    const WideNoise* wide;
    int blocks;
    unsigned octaves;
    void* columns;  // block by block, octave by octave: WideAxis<wide->lanes>, after this record

    template <int Lanes>
    const WideAxis<Lanes>* columnsOf(int b) const {
        return static_cast<const WideAxis<Lanes>*>(columns) + static_cast<size_t>(b) * octaves;
    }
};

// The octave sum at each width, from one source: each width's namespace
// names its lanes and how it loads the gradients, then takes the sum.
VECTOR_TARGET_PUSH("avx2")
namespace avx2 {
namespace {

constexpr int kLanes = 4;

// Four loads and a transpose.
Gradients<kLanes> loadGradients(const char* base, const uint32_t offset[kLanes]) {
    __m256d g0 = _mm256_loadu_pd(reinterpret_cast<const double*>(base + offset[0]));
    __m256d g1 = _mm256_loadu_pd(reinterpret_cast<const double*>(base + offset[1]));
    __m256d g2 = _mm256_loadu_pd(reinterpret_cast<const double*>(base + offset[2]));
    __m256d g3 = _mm256_loadu_pd(reinterpret_cast<const double*>(base + offset[3]));
    __m256d xz01 = _mm256_unpacklo_pd(g0, g1), y01 = _mm256_unpackhi_pd(g0, g1);
    __m256d xz23 = _mm256_unpacklo_pd(g2, g3), y23 = _mm256_unpackhi_pd(g2, g3);
    return {_mm256_permute2f128_pd(xz01, xz23, 0x20), _mm256_permute2f128_pd(y01, y23, 0x20),
            _mm256_permute2f128_pd(xz01, xz23, 0x31)};
}

#include "grain/noise/wide_octave_sum.h"

}  // namespace
}  // namespace avx2
VECTOR_TARGET_POP

VECTOR_TARGET_PUSH("avx512f,avx512dq,avx512bw,avx512vl")
namespace avx512 {
namespace {

constexpr int kLanes = 8;

// Eight loads into four registers of two gradients each, then a transpose
// within and across their 128-bit quarters (more than twice as fast here as
// three gathers of the components).
inline __m512d gradientPair(const char* low, const char* high) {
    const __m256d first = _mm256_loadu_pd(reinterpret_cast<const double*>(low));
    return _mm512_insertf64x4(_mm512_castpd256_pd512(first), _mm256_loadu_pd(reinterpret_cast<const double*>(high)), 1);
}

Gradients<kLanes> loadGradients(const char* base, const uint32_t offset[kLanes]) {
    const __m512d g02 = gradientPair(base + offset[0], base + offset[2]);
    const __m512d g13 = gradientPair(base + offset[1], base + offset[3]);
    const __m512d g46 = gradientPair(base + offset[4], base + offset[6]);
    const __m512d g57 = gradientPair(base + offset[5], base + offset[7]);
    const __m512d xz0123 = _mm512_unpacklo_pd(g02, g13), y0123 = _mm512_unpackhi_pd(g02, g13);
    const __m512d xz4567 = _mm512_unpacklo_pd(g46, g57), y4567 = _mm512_unpackhi_pd(g46, g57);
    constexpr int kEvenQuarters = _MM_SHUFFLE(2, 0, 2, 0), kOddQuarters = _MM_SHUFFLE(3, 1, 3, 1);
    return {_mm512_shuffle_f64x2(xz0123, xz4567, kEvenQuarters), _mm512_shuffle_f64x2(y0123, y4567, kEvenQuarters),
            _mm512_shuffle_f64x2(xz0123, xz4567, kOddQuarters)};
}

#include "grain/noise/wide_octave_sum.h"

}  // namespace
}  // namespace avx512
VECTOR_TARGET_POP

namespace {

const WideNoise* wideNoise() {
    switch (vectorLevel()) {
        case VectorLevel::Avx512: return &avx512::kWideNoise;
        case VectorLevel::Avx2: return &avx2::kWideNoise;
        default: return nullptr;
    }
}

// The columns' axes of every block at every octave (a block beyond the fast
// range is marked so, and its evaluations run the plain way).
template <int Lanes>
void fillColumnAxes(const FractalNoise& noise, int firstColumn, double scale, LaneTables& lanes) {
    auto* axes = static_cast<WideAxis<Lanes>*>(lanes.columns);
    for (int b = 0; b < lanes.blocks; ++b) {
        double q1[Lanes];
        for (int n = 0; n < Lanes; ++n)
            q1[n] = (firstColumn + Lanes * b + n) / scale * noise.frequency + noise.offsets[1];
        for (unsigned k = 0; k < lanes.octaves; ++k, ++axes) {
            columnAxis<Lanes>(*noise.tables, q1, *axes);
            for (double& q : q1) q = 2.0 * q;
        }
    }
}

}  // namespace

// Without the wide evaluation the blocks are of four, one pixel at a time.
int noiseLaneCount() {
    const WideNoise* wide = wideNoise();
    return wide ? wide->lanes : 4;
}

bool wideNoiseAvailable() { return wideNoise() != nullptr; }

LaneTables* createLaneTables(const FractalNoise& noise, int firstColumn, int columns, double scale) {
    const WideNoise* wide = wideNoise();
    if (!wide || columns < 0) return nullptr;
    constexpr size_t kSlack = alignof(LaneTables) - 16;
    float amplitude[kMostNoiseOctaves];
    const unsigned octaves = octaveAmplitudes(noise, amplitude);
    const int blocks = (columns + wide->lanes - 1) / wide->lanes;
    const size_t axes = static_cast<size_t>(blocks) * octaves;
    const size_t axisSize = wide->lanes == 8 ? sizeof(WideAxis<8>) : sizeof(WideAxis<4>);
    void* block = grainAllocate(sizeof(LaneTables) + axisSize * axes + kSlack);
    if (!block) return nullptr;
    auto address = reinterpret_cast<uintptr_t>(block);
    auto* lanes = reinterpret_cast<LaneTables*>((address + kSlack) & ~uintptr_t{alignof(LaneTables) - 1});
    lanes->block = block;
    lanes->wide = wide;
    lanes->blocks = blocks;
    lanes->octaves = octaves;
    lanes->columns = lanes + 1;
    const GrainTables& tables = *noise.tables;
    for (int c = 0; c < kGradientCount * 3; ++c) {
        double* g = lanes->gradients[c];
        g[0] = tables.gradX[c], g[1] = tables.gradY[c], g[2] = tables.gradZ[c], g[3] = 0.0;
    }
    if (wide->lanes == 8) fillColumnAxes<8>(noise, firstColumn, scale, *lanes);
    else fillColumnAxes<4>(noise, firstColumn, scale, *lanes);
    return lanes;
}

void releaseLaneTables(LaneTables* lanes) {
    if (lanes) grainRelease(lanes->block);
}

bool latticeNoiseLanes(const LaneTables& lanes, const GrainTables& tables, double p0, const double p1[kMostNoiseLanes],
                       double p2, double out[kMostNoiseLanes]) {
    if (!nearLatticeOrigin(p0) || !nearLatticeOrigin(p2)) return false;
    return lanes.wide->lattice(lanes, tables, p0, p1, p2, out);
}

void evaluateNoiseLanes(const FractalNoise& noise, const LaneTables* lanes, const SharedNoiseAxes& shared, int block,
                        const double p1[kMostNoiseLanes], unsigned wanted, float out[kMostNoiseLanes]) {
    // One lane alone is cheaper the plain way.
    bool several = (wanted & (wanted - 1)) != 0;
    if (lanes && several && shared.wide && block >= 0 && block < lanes->blocks && shared.octaves == lanes->octaves &&
        lanes->wide->octaveSum(noise, *lanes, shared, block, out))
        return;
    evaluateNoiseLanesPlain(noise, shared.p0, p1, shared.p2, wanted, out);
}

#else

struct LaneTables {};

int noiseLaneCount() { return 4; }

bool wideNoiseAvailable() { return false; }

LaneTables* createLaneTables(const FractalNoise&, int, int, double) { return nullptr; }

void releaseLaneTables(LaneTables*) {}

bool latticeNoiseLanes(const LaneTables&, const GrainTables&, double, const double*, double, double*) { return false; }

void evaluateNoiseLanes(const FractalNoise& noise, const LaneTables*, const SharedNoiseAxes& shared, int,
                        const double p1[kMostNoiseLanes], unsigned wanted, float out[kMostNoiseLanes]) {
    evaluateNoiseLanesPlain(noise, shared.p0, p1, shared.p2, wanted, out);
}

#endif
