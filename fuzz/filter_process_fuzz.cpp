// Any lines as the filter's settings (numbers that are not numbers, huge or
// negative, modes no panel offers), then a small frame through the plain and
// the fast passes, with a render region and a stop picked from the input:
// both must write the same bytes, the same number of times, only inside the
// frame, and call the monitor alike.
#include <cstdlib>
#include <vector>

#include "fuzz/filter_setup.h"
#include "fuzz/line_script.h"
#include "grain/instance/frame_process.h"
#include "plughost/filter/frame_image.h"

namespace {

constexpr int kWidth = 29, kHeight = 23;

// Gradients with alpha and flag bands, so every mode has work to do.
plughost::FrameImage frame() {
    plughost::FrameImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            image.setInputPixel(x, y, static_cast<uint8_t>(x * 9), static_cast<uint8_t>(255 - y * 11),
                                static_cast<uint8_t>((x * y) & 0xFF), static_cast<uint8_t>(y < 4 ? 0 : x * 8));
            image.input(kBufferSurfaceFlags, x, y) = static_cast<uint8_t>(x < 10 ? 0 : x < 20 ? 128 : 255);
        }
    }
    image.resetOutput();
    return image;
}

filter_fuzz::PassOutcome run(GrainFilter& filter, PassKind kind, int stopAfter) {
    plughost::FrameImage image = frame();
    image.setHasFlags((grainFilterFlags(&filter) & 1u) != 0);
    plughost::RecordingMonitor monitor;
    monitor.stopAfterSteps = stopAfter;
    FilterAccess access = image.access(3, 0.1, 0.14, monitor.monitor());
    processFrame(filter, access, kind);
    if (image.outsideWrites() != 0) std::abort();
    filter_fuzz::PassOutcome out{image.outputRGBA(), {}, monitor.steps(), monitor.inits(), monitor.dones()};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) out.writes.push_back(image.colourWrites(x, y) * 2 + image.alphaWrites(x, y));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    filter_fuzz::Setup& s = filter_fuzz::freshSetup();
    // The region and the stop from the input's first bytes (the script reads them too).
    uint32_t pick = 2166136261u;
    for (size_t i = 0; i < size && i < 16; ++i) pick = (pick ^ data[i]) * 16777619u;
    SceneInfo& scene = s.host.scene.info;
    scene.regionFirstColumn = static_cast<int>(pick % 9) - 3;
    scene.regionFirstRow = static_cast<int>((pick >> 4) % 9) - 3;
    scene.regionLastColumn = kWidth - 5 + static_cast<int>((pick >> 8) % 9);
    scene.regionLastRow = kHeight - 5 + static_cast<int>((pick >> 12) % 9);
    const int stopAfter = static_cast<int>((pick >> 16) % 8) - 1;

    FuzzLineScript script(data, size);
    const LoadState state = script.loadState();
    loadParameterBlock(s.work, &state, &filter_fuzz::kQuietMessages);
    GrainFilter& filter = filter_fuzz::workFilter(s);
    if (!(run(filter, PassKind::Plain, stopAfter) == run(filter, PassKind::Fast, stopAfter))) std::abort();
    return 0;
}
