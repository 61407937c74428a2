// Any lines as the filter's settings (numbers that are not numbers, huge or
// negative, modes no panel offers), then a small frame through the plain and
// the fast passes, with a render region and a stop picked from the input:
// both must write the same bytes, the same number of times, only inside the
// frame, and call the monitor alike.
#include <cstdlib>
#include <vector>

#include "fuzz/line_script.h"
#include "grain/settings/parameter_block_reader.h"
#include "grain/passes/frame_process.h"
#include "grain/instance/grain_filter.h"
#include "grain/module/grain_services.h"
#include "plughost/filter/frame_image.h"
#include "plughost/services/host.h"

namespace {

constexpr int kWidth = 29, kHeight = 23;

void ignoreMessage(const char*, const char*) {}
constexpr InfoMessages kQuietMessages{ignoreMessage, ignoreMessage, ignoreMessage};

// The host, for the tables' names and the render region, and two instances
// for the whole run: one never loaded, one every input loads into after
// taking the first one's values back.
struct Setup {
    plughost::Host host;
    void* pristine = nullptr;
    void* work = nullptr;
    Setup() {
        gGrainServices.lookup = plughost::hostGlobalLookup;
        const char* error = nullptr;
        pristine = createGrainFilter(&error);
        work = createGrainFilter(&error);
        if (!pristine || !work) std::abort();
    }
};

Setup& setup() {
    static Setup made;
    return made;
}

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

struct Outcome {
    std::vector<uint8_t> pixels;
    std::vector<int> writes;
    unsigned steps;
    int inits, dones;
    bool operator==(const Outcome&) const = default;
};

Outcome run(GrainFilter& filter, PassKind kind, int stopAfter) {
    plughost::FrameImage image = frame();
    image.setHasFlags((grainFilterFlags(&filter) & 1u) != 0);
    plughost::RecordingMonitor monitor;
    monitor.stopAfterSteps = stopAfter;
    FilterAccess access = image.access(3, 0.1, 0.14, monitor.monitor());
    processFrame(filter, access, kind);
    if (image.outsideWrites() != 0) std::abort();
    Outcome out{image.outputRGBA(), {}, monitor.steps(), monitor.inits(), monitor.dones()};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) out.writes.push_back(image.colourWrites(x, y) * 2 + image.alphaWrites(x, y));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup& s = setup();
    s.host.services.clearLookups();  // the host remembers every lookup; a fuzz run makes millions
    // The region and the stop from the input's first bytes (the script reads them too).
    uint32_t pick = 2166136261u;
    for (size_t i = 0; i < size && i < 16; ++i) pick = (pick ^ data[i]) * 16777619u;
    SceneInfo& scene = s.host.scene.info;
    scene.regionFirstColumn = static_cast<int>(pick % 9) - 3;
    scene.regionFirstRow = static_cast<int>((pick >> 4) % 9) - 3;
    scene.regionLastColumn = kWidth - 5 + static_cast<int>((pick >> 8) % 9);
    scene.regionLastRow = kHeight - 5 + static_cast<int>((pick >> 12) % 9);
    const int stopAfter = static_cast<int>((pick >> 16) % 8) - 1;

    if (copyGrainFilter(s.pristine, s.work)) std::abort();
    FuzzLineScript script(data, size);
    const LoadState state = script.loadState();
    loadParameterBlock(s.work, &state, &kQuietMessages);
    auto& filter = *static_cast<GrainFilter*>(s.work);
    if (!(run(filter, PassKind::Plain, stopAfter) == run(filter, PassKind::Fast, stopAfter))) std::abort();
    return 0;
}
