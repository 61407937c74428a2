#include "grain/noise/noise_lanes.h"

#include <cstdint>

#include "common/vector_level.h"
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

void evaluateNoiseLanesPlain(const FractalNoise& noise, double p0, const double p1[kNoiseLanes], double p2,
                             unsigned wanted, float out[kNoiseLanes]) {
    for (int n = 0; n < kNoiseLanes; ++n) {
        if (!(wanted & (1u << n))) continue;
        const double point[3] = {p0, p1[n], p2};
        out[n] = evaluateFractalNoise(noise, point);
    }
}

#if WIDE_NOISE

namespace {

// One gradient of the lane tables: x, y, z and a zero.
using LaneGradient = double[4];

// The second axis of four points: the lanes' hashes, as byte offsets into the
// gradient rows (so that a gradient's address is one addition), and their
// Hermite weights.
struct WideAxis {
    alignas(32) double blend[2][kNoiseLanes];
    alignas(32) double tangent[2][kNoiseLanes];
    uint32_t offset[2][kNoiseLanes];
    bool near;  // every lane within the fast cell split's range
};

}  // namespace

// Each gradient's three components side by side, widened to double as the
// plain sum widens them, so that one load fetches a lane's whole gradient
// (gathers are slow on many processors); then the columns' axes.
struct LaneTables {
    alignas(32) LaneGradient gradients[kGradientCount * 3];
    void* block;  // what the allocation gave, 16-byte aligned
    int blocks;
    unsigned octaves;
    WideAxis* columns;  // block by block, octave by octave, after this record

    const WideAxis* columnsOf(int b) const { return columns + static_cast<size_t>(b) * octaves; }
};

namespace {

__attribute__((target("avx2"))) WideAxis wideAxis(const GrainTables& tables, __m256d p) {
    WideAxis axis{};
    double lanes[kNoiseLanes];
    _mm256_storeu_pd(lanes, p);
    axis.near = true;
    for (double lane : lanes) axis.near = axis.near && nearLatticeOrigin(lane);
    if (!axis.near) return axis;
    // floor(p) through the integer and back, as the plain split does (which
    // keeps the sign of a zero fraction the same).
    __m128i whole = _mm256_cvttpd_epi32(_mm256_floor_pd(p));
    __m256d t = _mm256_sub_pd(p, _mm256_cvtepi32_pd(whole));
    int32_t cells[kNoiseLanes];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), whole);
    const uint8_t* low = tables.permutations[2];
    const uint8_t* high = tables.permutations[3];
    for (int n = 0; n < kNoiseLanes; ++n) {
        uint32_t cell = static_cast<uint32_t>(cells[n]) & 0xFFFFu;
        axis.offset[0][n] = axisHash(low, high, cell) * sizeof(LaneGradient);
        axis.offset[1][n] = axisHash(low, high, (cell + 1u) & 0xFFFFu) * sizeof(LaneGradient);
    }
    const __m256d one = _mm256_set1_pd(1.0);
    __m256d tt = _mm256_mul_pd(t, t);
    __m256d s = _mm256_mul_pd(tt, _mm256_sub_pd(_mm256_set1_pd(3.0), _mm256_mul_pd(_mm256_set1_pd(2.0), t)));
    __m256d rest = _mm256_sub_pd(one, t);
    _mm256_storeu_pd(axis.blend[0], _mm256_sub_pd(one, s));
    _mm256_storeu_pd(axis.blend[1], s);
    _mm256_storeu_pd(axis.tangent[0], _mm256_mul_pd(t, _mm256_mul_pd(rest, rest)));
    _mm256_storeu_pd(axis.tangent[1], _mm256_mul_pd(tt, _mm256_sub_pd(t, one)));
    return axis;
}

// The gradients of the four lanes' corners as lanes of x, y and z components.
struct WideGradient {
    __m256d x, y, z;
};

__attribute__((target("avx2"))) inline WideGradient loadGradients(const char* base,
                                                                  const uint32_t offset[kNoiseLanes]) {
    __m256d g0 = _mm256_loadu_pd(reinterpret_cast<const double*>(base + offset[0]));
    __m256d g1 = _mm256_loadu_pd(reinterpret_cast<const double*>(base + offset[1]));
    __m256d g2 = _mm256_loadu_pd(reinterpret_cast<const double*>(base + offset[2]));
    __m256d g3 = _mm256_loadu_pd(reinterpret_cast<const double*>(base + offset[3]));
    __m256d xz01 = _mm256_unpacklo_pd(g0, g1), y01 = _mm256_unpackhi_pd(g0, g1);
    __m256d xz23 = _mm256_unpacklo_pd(g2, g3), y23 = _mm256_unpackhi_pd(g2, g3);
    return WideGradient{_mm256_permute2f128_pd(xz01, xz23, 0x20), _mm256_permute2f128_pd(y01, y23, 0x20),
                        _mm256_permute2f128_pd(xz01, xz23, 0x31)};
}

// G for the four lanes from their three axes, summed corner by corner as the
// plain lattice noise sums them.
__attribute__((target("avx2"))) __m256d wideLattice(const LaneTables& lanes, const AxisPart& x, const WideAxis& y,
                                                    const AxisPart& z) {
    __m256d sum = _mm256_setzero_pd();
    for (int a = 0; a < 2; ++a) {
        const __m256d xt = _mm256_set1_pd(x.tangent[a]), xb = _mm256_set1_pd(x.blend[a]);
        for (int b = 0; b < 2; ++b) {
            const __m256d yt = _mm256_loadu_pd(y.tangent[b]), yb = _mm256_loadu_pd(y.blend[b]);
            for (int d = 0; d < 2; ++d) {
                const __m256d zt = _mm256_set1_pd(z.tangent[d]), zb = _mm256_set1_pd(z.blend[d]);
                const auto* base = reinterpret_cast<const char*>(lanes.gradients[x.hash[a] + z.hash[d]]);
                WideGradient g = loadGradients(base, y.offset[b]);
                __m256d termX = _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(g.x, xt), yb), zb);
                __m256d termY = _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(g.y, xb), yt), zb);
                __m256d termZ = _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(g.z, xb), yb), zt);
                sum = _mm256_add_pd(sum, _mm256_add_pd(_mm256_add_pd(termX, termY), termZ));
            }
        }
    }
    return sum;
}

// The second coordinate of four points at the first octave, as the plain sum
// scales and offsets it.
__attribute__((target("avx2"))) __m256d firstOctave(const FractalNoise& noise, const double p1[kNoiseLanes]) {
    return _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(p1), _mm256_set1_pd(noise.frequency)),
                         _mm256_set1_pd(noise.offsets[1]));
}

// The columns' axes of every block at every octave (a block beyond the fast
// range is marked so, and its evaluations run the plain way).
__attribute__((target("avx2"))) void fillColumnAxes(const FractalNoise& noise, int firstColumn, double scale,
                                                    LaneTables& lanes) {
    for (int b = 0; b < lanes.blocks; ++b) {
        double p1[kNoiseLanes];
        for (int n = 0; n < kNoiseLanes; ++n) p1[n] = (firstColumn + kNoiseLanes * b + n) / scale;
        __m256d q1 = firstOctave(noise, p1);
        WideAxis* octave = lanes.columns + static_cast<size_t>(b) * lanes.octaves;
        for (unsigned k = 0; k < lanes.octaves; ++k, q1 = _mm256_mul_pd(_mm256_set1_pd(2.0), q1))
            octave[k] = wideAxis(*noise.tables, q1);
    }
}

// The octave loop of evaluateFractalNoise over four lanes; false when a lane
// lies beyond the fast range at some octave.
__attribute__((target("avx2"))) bool wideOctaveSum(const FractalNoise& noise, const LaneTables& lanes,
                                                   const SharedNoiseAxes& shared, const WideAxis* columns,
                                                   float out[kNoiseLanes]) {
    __m128 sum = _mm_set1_ps(noise.startValue);
    for (unsigned k = 0; k < shared.octaves; ++k) {
        const WideAxis& y = columns[k];
        if (!y.near) return false;
        __m256d g = wideLattice(lanes, shared.row[k], y, shared.slice[k]);
        __m256d added = _mm256_add_pd(_mm256_cvtps_pd(sum), _mm256_mul_pd(g, _mm256_set1_pd(shared.amplitude[k])));
        sum = _mm256_cvtpd_ps(added);
    }
    _mm_storeu_ps(out, sum);
    return true;
}

__attribute__((target("avx2"))) bool wideLatticeAt(const LaneTables& lanes, const GrainTables& tables, double p0,
                                                   const double p1[kNoiseLanes], double p2, double out[kNoiseLanes]) {
    WideAxis y = wideAxis(tables, _mm256_loadu_pd(p1));
    if (!y.near) return false;
    _mm256_storeu_pd(out, wideLattice(lanes, axisPart(tables, 0, p0), y, axisPart(tables, 2, p2)));
    return true;
}

}  // namespace

bool wideNoiseAvailable() { return vectorLevel() >= VectorLevel::Avx2; }

LaneTables* createLaneTables(const FractalNoise& noise, int firstColumn, int columns, double scale) {
    if (!wideNoiseAvailable() || columns < 0) return nullptr;
    constexpr size_t kSlack = alignof(LaneTables) - 16;
    float amplitude[kMostNoiseOctaves];
    const unsigned octaves = octaveAmplitudes(noise, amplitude);
    const int blocks = (columns + kNoiseLanes - 1) / kNoiseLanes;
    const size_t axes = static_cast<size_t>(blocks) * octaves;
    void* block = grainAllocate(sizeof(LaneTables) + sizeof(WideAxis) * axes + kSlack);
    if (!block) return nullptr;
    auto address = reinterpret_cast<uintptr_t>(block);
    auto* lanes = reinterpret_cast<LaneTables*>((address + kSlack) & ~uintptr_t{alignof(LaneTables) - 1});
    lanes->block = block;
    lanes->blocks = blocks;
    lanes->octaves = octaves;
    lanes->columns = reinterpret_cast<WideAxis*>(lanes + 1);
    const GrainTables& tables = *noise.tables;
    for (int c = 0; c < kGradientCount * 3; ++c) {
        double* g = lanes->gradients[c];
        g[0] = tables.gradX[c], g[1] = tables.gradY[c], g[2] = tables.gradZ[c], g[3] = 0.0;
    }
    fillColumnAxes(noise, firstColumn, scale, *lanes);
    return lanes;
}

void releaseLaneTables(LaneTables* lanes) {
    if (lanes) grainRelease(lanes->block);
}

bool latticeNoiseLanes(const LaneTables& lanes, const GrainTables& tables, double p0, const double p1[kNoiseLanes],
                       double p2, double out[kNoiseLanes]) {
    if (!wideNoiseAvailable() || !nearLatticeOrigin(p0) || !nearLatticeOrigin(p2)) return false;
    return wideLatticeAt(lanes, tables, p0, p1, p2, out);
}

void evaluateNoiseLanes(const FractalNoise& noise, const LaneTables* lanes, const SharedNoiseAxes& shared, int block,
                        const double p1[kNoiseLanes], unsigned wanted, float out[kNoiseLanes]) {
    // One lane alone is cheaper the plain way.
    bool several = (wanted & (wanted - 1)) != 0;
    if (lanes && several && shared.wide && block >= 0 && block < lanes->blocks && shared.octaves == lanes->octaves &&
        wideOctaveSum(noise, *lanes, shared, lanes->columnsOf(block), out))
        return;
    evaluateNoiseLanesPlain(noise, shared.p0, p1, shared.p2, wanted, out);
}

#else

struct LaneTables {};

bool wideNoiseAvailable() { return false; }

LaneTables* createLaneTables(const FractalNoise&, int, int, double) { return nullptr; }

void releaseLaneTables(LaneTables*) {}

bool latticeNoiseLanes(const LaneTables&, const GrainTables&, double, const double*, double, double*) { return false; }

void evaluateNoiseLanes(const FractalNoise& noise, const LaneTables*, const SharedNoiseAxes& shared, int,
                        const double p1[kNoiseLanes], unsigned wanted, float out[kNoiseLanes]) {
    evaluateNoiseLanesPlain(noise, shared.p0, p1, shared.p2, wanted, out);
}

#endif
