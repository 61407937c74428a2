// The grain and degrain passes on a made-up 1920 x 1080 frame, plain and
// fast, through the instance's process as the host calls it, on the tool's
// frame (plain bytes, nothing counted), the unchanged copy into that frame
// and into a host that ignores the writes; and the noise of four
// neighbouring pixels, plain and wide.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "grain/noise/fractal_noise.h"
#include "grain/instance/frame_process.h"
#include "grain/instance/grain_filter.h"
#include "grain/noise/grain_noise.h"
#include "grain/noise/noise_lanes.h"
#include "grain/passes/row_pipeline.h"
#include "plughost/filter/frame_image.h"
#include "plughost/filter/plain_frame.h"
#include "plughost/host/host.h"
#include "tests/support/grain_filter_settings.h"
#include "tests/support/synthetic_frame.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The synthetic frame as the tool holds a frame.
plughost::PlainFrame toolFrame() {
    plughost::FrameImage synthetic = grain_testing::syntheticFrame(kWidth, kHeight);
    plughost::Image rgba{kWidth, kHeight, synthetic.outputRGBA(), 4};
    std::vector<uint8_t> flags;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) flags.push_back(synthetic.input(kBufferSurfaceFlags, x, y));
    return plughost::PlainFrame(std::move(rgba), flags);
}

struct Bench {
    plughost::Host host;
    GrainFilter* filter = nullptr;
    plughost::PlainFrame frame = toolFrame();

    explicit Bench(int mode) {
        grain_testing::FilterSettings settings;
        settings.mode = mode;
        filter = grain_testing::createFilter(settings);
        if (!filter) std::abort();
        host.scene.info.regionFirstColumn = 0;
        host.scene.info.regionFirstRow = 0;
        host.scene.info.regionLastColumn = kWidth - 1;
        host.scene.info.regionLastRow = kHeight - 1;
    }
    ~Bench() { grain_testing::destroyFilter(filter); }
};

// A host whose set-colour and set-alpha do nothing: what two calls a pixel
// cost on this machine, below any host's floor.
void ignoreColour(int, int, const uint8_t*) {}
void ignoreAlpha(int, int, uint8_t) {}

void runPass(benchmark::State& state, int mode, PassKind kind, bool intoEmptyHost = false) {
    Bench bench(mode);
    for (auto _ : state) {
        FilterAccess access = bench.frame.access(7, 0.2, 0.24, nullptr);
        if (intoEmptyHost) access.setRGB = ignoreColour, access.setAlpha = ignoreAlpha;
        processFrame(*bench.filter, access, kind);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    // What the fast passes run on here, for the peer comparison's labels.
    state.counters["workers"] = defaultRowThreads();
}

void grainPlain(benchmark::State& state) { runPass(state, kApplyFullImage, PassKind::Plain); }
void grainFast(benchmark::State& state) { runPass(state, kApplyFullImage, PassKind::Fast); }
void degrainPlain(benchmark::State& state) { runPass(state, kApplyDegrain, PassKind::Plain); }
void degrainFast(benchmark::State& state) { runPass(state, kApplyDegrain, PassKind::Fast); }
void copyOnly(benchmark::State& state) { runPass(state, kApplyDisabled, PassKind::Fast); }
void copyToEmptyHost(benchmark::State& state) { runPass(state, kApplyDisabled, PassKind::Fast, true); }
BENCHMARK(grainPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(grainFast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(degrainPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(degrainFast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyToEmptyHost)->Unit(benchmark::kMillisecond)->UseRealTime();

// A block of neighbouring pixels' noise of one slice along a 1080p row (as
// many as the vector level computes together: SPECKORA_VECTORS=avx2 for
// four where eight are the default): wide with the lane tables, else plain.
void lanes(benchmark::State& state, bool wide) {
    plughost::Host host;
    if (acquireGrainTables(plughost::hostGlobalLookup) != kGrainTablesAcquired) std::abort();
    std::unique_ptr<FractalNoise, void (*)(FractalNoise*)> noise{createGrainNoise(), releaseFractalNoise};
    if (!noise) std::abort();
    LaneTables* tables = wide ? createLaneTables(*noise, 0, kWidth, 2.0) : nullptr;
    SharedNoiseAxes shared;
    shareNoiseAxes(*noise, 10.0, 17.5, shared);
    const int width = noiseLaneCount();
    const unsigned every = (1u << width) - 1;
    float out[kMostNoiseLanes];
    int block = 0;
    for (auto _ : state) {
        double columns[kMostNoiseLanes];
        for (int n = 0; n < width; ++n) columns[n] = (block * width + n) / 2.0;
        evaluateNoiseLanes(*noise, tables, shared, block, columns, every, out);
        benchmark::DoNotOptimize(out);
        block = (block + 1) % (kWidth / width);
    }
    state.SetItemsProcessed(state.iterations() * width);
    state.SetLabel(std::to_string(width) + " lanes");
    releaseLaneTables(tables);
    releaseGrainTables(plughost::hostGlobalLookup);
}
BENCHMARK_CAPTURE(lanes, plain, false);
BENCHMARK_CAPTURE(lanes, wide, true);

}  // namespace
