// The lattice noise G over the shared tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "grain/noise/lattice_noise.h"
#include "tests/grain/tables/held_grain_tables.h"

namespace {

using Point = std::array<double, 3>;

// Tests the lattice noise against properties that follow from its construction, using the real
// tables. The noise is zero at whole-number points, and its slope there equals a gradient picked
// by hashing the coordinates. cornerIndex repeats that hashing independently, so the slope test
// checks both the hash and the gradient lookup. The remaining tests cover the period of 65536 and
// the joins between cells.
class LatticeNoiseTest : public ::testing::Test {
protected:
    double G(const Point& p) const { return latticeNoise(held.tables(), p.data()); }

    // The gradient index of the lattice point: the three axis hashes summed.
    uint32_t cornerIndex(const Point& p) const {
        // Three axis hashes of at most 255 add up to at most 765, and the sum is not wrapped, so
        // the gradient tables must reach beyond 256 entries.
        uint32_t index = 0;
        for (int axis = 0; axis < 3; ++axis) {
            // Going through a signed 64-bit integer keeps negative and very large coordinates
            // defined. For example -7 becomes 0xFFF9, whose low byte 0xF9 and high byte 0xFF index
            // the axis's two permutations.
            uint32_t n = static_cast<uint32_t>(static_cast<int64_t>(p[axis])) & 0xFFFFu;
            const auto& low = held.tables().permutations[2 * axis];
            const auto& high = held.tables().permutations[2 * axis + 1];
            index += (low[n & 0xFFu] + high[n >> 8]) & 0xFFu;
        }
        return index;
    }

    grain_testing::HeldGrainTables held;
};

// Includes negative points, both sides of the 65536 period and values beyond 32 bits, where a
// narrower conversion would go wrong.
const Point kLatticePoints[] = {
    {0, 0, 0},        {3, -7, 12},          {-1, -1, -1},   {65535, 2, 40000},
    {-65536, 100, 7}, {123456, -98765, 31}, {3e9, -5e9, 1}, {1e15, 2, -1e15},
};

}  // namespace

TEST_F(LatticeNoiseTest, IsZeroAtEveryLatticePoint) {
    for (const Point& p : kLatticePoints) EXPECT_EQ(G(p), 0.0) << p[0] << " " << p[1] << " " << p[2];
}

TEST_F(LatticeNoiseTest, SlopeAtALatticePointIsThatCornersGradient) {
    // G is only once continuously differentiable there: the difference's error grows with h.
    const double h = 1e-7;
    for (const Point& p : kLatticePoints) {
        if (p[0] > 1e6 || p[0] < -1e6) continue;  // h is below the coordinates' resolution there
        uint32_t c = cornerIndex(p);
        const float* gradients[3] = {held.tables().gradX, held.tables().gradY, held.tables().gradZ};
        for (int axis = 0; axis < 3; ++axis) {
            Point above = p, below = p;
            above[axis] += h;
            below[axis] -= h;
            // The central difference over 2h approximates the slope along one axis, which must be
            // that component of the corner's gradient.
            EXPECT_NEAR((G(above) - G(below)) / (2 * h), gradients[axis][c], 1e-4)
                << "axis " << axis << " at " << p[0] << " " << p[1] << " " << p[2];
        }
    }
}

// Exactly representable coordinates, so that shifted points keep their fractions.
TEST_F(LatticeNoiseTest, RepeatsEvery65536UnitsAlongEachAxis) {
    const Point points[] = {{0.375, 12.625, -3.8125}, {-200.5, 0.0625, 77.75}, {1.5, -1.5, 0.25}};
    for (const Point& p : points) {
        double value = G(p);
        // Without this, a noise that is zero everywhere would pass as periodic.
        EXPECT_NE(value, 0.0);
        for (int axis = 0; axis < 3; ++axis) {
            // 32768 periods are a shift of 2^31, so this also leaves the range of 32-bit integers.
            for (double periods : {1.0, -1.0, 32768.0, -40000.0, 1e6}) {
                Point shifted = p;
                shifted[axis] += periods * 65536.0;
                EXPECT_EQ(G(shifted), value) << "axis " << axis << ", " << periods << " periods";
            }
        }
    }
}

TEST_F(LatticeNoiseTest, IsContinuousAcrossCellFaces) {
    const double h = 1e-9;
    for (const Point& p : {Point{4.0, 0.3, 0.7}, Point{0.6, -2.0, 0.1}, Point{0.2, 0.9, 5.0}}) {
        for (int axis = 0; axis < 3; ++axis) {
            // Just the whole-number coordinate lies on a cell face; stepping along the others
            // would stay inside one cell.
            if (p[axis] != static_cast<int>(p[axis])) continue;
            Point above = p, below = p;
            above[axis] += h;
            below[axis] -= h;
            // Even a slope of 10 changes the noise by just 2e-8 over this distance, so a larger
            // difference means a jump between the cells.
            EXPECT_NEAR(G(above), G(below), 1e-6) << "axis " << axis;
        }
    }
}
