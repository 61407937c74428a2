#include "grain/core/lattice_noise.h"

#include <cmath>
#include <cstdint>

namespace {

// One axis of a point: the hashes of its cell's two lattice coordinates and
// the Hermite weights of its fraction within the cell.
struct AxisPart {
    uint32_t hash[2];  // at the cell's lower and upper coordinate
    double blend[2];   // B0, B1: value weights of the lower and upper corner
    double tangent[2]; // T0, T1: gradient weights of the lower and upper corner
};

// floor(p) as a lattice cell for coordinates beyond the integer range (or
// not a number, cell 0): rare, so kept out of the way of the common case.
[[gnu::noinline]] uint32_t distantCell(double p, double& fraction) {
    double whole = std::floor(p);
    fraction = p - whole;
    double wrapped = std::fmod(whole, 65536.0);
    return std::isfinite(wrapped) ? static_cast<uint32_t>(static_cast<int32_t>(wrapped)) & 0xFFFFu : 0u;
}

// floor(p), of which only the low 16 bits count, and p - floor(p).
inline uint32_t splitCoordinate(double p, double& fraction) {
    if (!(p > -2147483648.0 && p < 2147483648.0)) return distantCell(p, fraction);
    int32_t whole = static_cast<int32_t>(p);
    if (p < whole) --whole;
    fraction = p - whole;
    return static_cast<uint32_t>(whole) & 0xFFFFu;
}

// The axis hash of a 16-bit lattice coordinate through two permutations.
uint32_t axisHash(const uint8_t* low, const uint8_t* high, uint32_t n) {
    return (uint32_t{low[n & 0xFFu]} + uint32_t{high[n >> 8]}) & 0xFFu;
}

[[gnu::always_inline]] inline AxisPart axisPart(const GrainTables& tables, int axis, double p) {
    const uint8_t* low = tables.permutations[2 * axis];
    const uint8_t* high = tables.permutations[2 * axis + 1];
    double t;
    uint32_t cell = splitCoordinate(p, t);
    double s = t * t * (3.0 - 2.0 * t);
    AxisPart part;
    part.hash[0] = axisHash(low, high, cell);
    part.hash[1] = axisHash(low, high, (cell + 1u) & 0xFFFFu);
    part.blend[0] = 1.0 - s;
    part.blend[1] = s;
    part.tangent[0] = t * ((1.0 - t) * (1.0 - t));
    part.tangent[1] = t * t * (t - 1.0);
    return part;
}

}  // namespace

double latticeNoise(const GrainTables& tables, const double point[3]) {
    const AxisPart x = axisPart(tables, 0, point[0]);
    const AxisPart y = axisPart(tables, 1, point[1]);
    const AxisPart z = axisPart(tables, 2, point[2]);
    double sum = 0.0;
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            for (int d = 0; d < 2; ++d) {
                // At most 765: the three tables hold their 256 gradients three times over.
                uint32_t c = x.hash[a] + y.hash[b] + z.hash[d];
                sum += tables.gradX[c] * x.tangent[a] * y.blend[b] * z.blend[d] +
                       tables.gradY[c] * x.blend[a] * y.tangent[b] * z.blend[d] +
                       tables.gradZ[c] * x.blend[a] * y.blend[b] * z.tangent[d];
            }
        }
    }
    return sum;
}
