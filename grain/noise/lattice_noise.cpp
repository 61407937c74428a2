/*
 * Splits a point into its three axis parts and sums the gradient contributions of the cell's eight
 * corners; coordinates too large for the integer split go through fmod instead.
 */
#include "grain/noise/lattice_noise.h"

#include <cmath>
#include <cstdint>

#include "grain/noise/lattice_axis.h"

[[gnu::noinline]] uint32_t distantCell(double p, double& fraction) {
    double whole = std::floor(p);
    fraction = p - whole;
    // The remainder stays within 65535 of zero, so the cast to int32_t fits, and the mask wraps
    // negatives: -1 becomes 65535. Infinities and NaN give NaN here, hence cell 0.
    double wrapped = std::fmod(whole, 65536.0);
    return std::isfinite(wrapped) ? static_cast<uint32_t>(static_cast<int32_t>(wrapped)) & 0xFFFFu : 0u;
}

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
