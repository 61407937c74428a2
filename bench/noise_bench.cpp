// The cost of one octave sum F (the grain pass's three octaves) and of one
// lattice noise G, over points spread like a frame's pixels.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "grain/noise/fractal_noise.h"
#include "grain/noise/grain_noise.h"
#include "grain/tables/grain_tables.h"
#include "grain/noise/lattice_noise.h"

namespace {

using Point = std::array<double, 3>;

// Rows and columns of a 256 x 256 region at grain size 2, one channel slice.
std::vector<Point> framePoints() {
    std::vector<Point> points;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) points.push_back({y / 2.0, x / 2.0, 17.5});
    }
    return points;
}

// The tables held for the whole program.
const GrainTables& heldTables() {
    static const bool held = acquireGrainTables(nullptr) == kGrainTablesAcquired;
    if (!held) std::abort();
    return *boundGrainTables();
}

void octaveSum(benchmark::State& state) {
    heldTables();
    FractalNoise* noise = createGrainNoise();
    if (!noise) std::abort();
    const std::vector<Point> points = framePoints();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluateFractalNoise(*noise, points[next].data()));
        next = (next + 1) % points.size();
    }
    state.SetItemsProcessed(state.iterations());
    releaseFractalNoise(noise);
}
BENCHMARK(octaveSum);

void latticeNoiseAlone(benchmark::State& state) {
    const GrainTables& tables = heldTables();
    const std::vector<Point> points = framePoints();
    size_t next = 0;
    for (auto _ : state) {
        Point p = points[next];
        p[0] += 218.6266;  // where the grain pass's seed puts the first octave
        p[1] += 123.4949;
        p[2] += 1393.7618;
        benchmark::DoNotOptimize(latticeNoise(tables, p.data()));
        next = (next + 1) % points.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(latticeNoiseAlone);

}  // namespace
