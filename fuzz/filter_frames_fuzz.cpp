// Any frame through the filter: its size (1 x 1 up to strips thousands of
// pixels wide or tall, and empty ones), its pixels and flag buffer (or none
// where the filter asks for one), the render region anywhere in the 32-bit
// range, the frame number, and one of a few settings, through the plain and
// the fast passes. Every row the host hands over is an allocation of exactly
// its width, so a read past a row is caught; both passes must write the same
// bytes, the same number of times, only inside the frame.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/filter_setup.h"
#include "fuzz/input_reader.h"
#include "grain/instance/frame_process.h"
#include "plughost/filter/buffer_planes.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/filter/frame_image.h"
#include "plughost/services/memory_states.h"

namespace {

constexpr size_t kMostPixels = 4096;
constexpr size_t kHeaderBytes = 24;

// The frame the host rendered, row by row in allocations of their own.
struct Frame {
    int width = 0, height = 0;
    bool hasFlags = true;
    std::vector<std::vector<uint8_t>> rows[plughost::kBufferPlanes];  // red, green, blue, alpha, flags
    std::vector<uint8_t> output;                                      // RGBA
    std::vector<int> writes;                                          // per pixel: 2 a colour write, 256 an alpha write
    long outside = 0;
};

Frame* gFrame = nullptr;

const uint8_t* getLine(int code, int y) {
    const int plane = plughost::bufferPlane(code);
    if (plane < 0 || y < 0 || y >= gFrame->height || (plane == 4 && !gFrame->hasFlags)) return nullptr;
    return gFrame->rows[plane][y].data();
}

bool inside(int x, int y) {
    if (x >= 0 && y >= 0 && x < gFrame->width && y < gFrame->height) return true;
    ++gFrame->outside;
    return false;
}

void setRGB(int x, int y, const uint8_t rgb[3]) {
    if (!inside(x, y)) return;
    const size_t i = static_cast<size_t>(y) * gFrame->width + x;
    std::memcpy(&gFrame->output[i * 4], rgb, 3);
    gFrame->writes[i] += 2;
}

void setAlpha(int x, int y, uint8_t alpha) {
    if (!inside(x, y)) return;
    const size_t i = static_cast<size_t>(y) * gFrame->width + x;
    gFrame->output[i * 4 + 3] = alpha;
    gFrame->writes[i] += 256;
}

// Width and height from 16 bits each: mostly within kMostPixels, with an
// empty frame now and then.
void pickSize(InputReader& in, Frame& frame) {
    const uint32_t w = in.take(2), h = in.take(2);
    if (w == 0xFFFF || h == 0xFFFF) return;  // a frame without pixels
    frame.width = 1 + static_cast<int>(w % kMostPixels);
    frame.height = 1 + static_cast<int>(h % (kMostPixels / frame.width));
}

// A region edge mostly near the frame (8 pixels around it), else anywhere in
// the 32-bit range or at its ends.
int32_t regionEdge(uint32_t v, int extent) {
    switch (v & 3) {
        case 0: return static_cast<int32_t>(v);
        case 1: return (v & 4) ? INT32_MAX : INT32_MIN;
        default: return static_cast<int32_t>((v >> 2) % static_cast<uint32_t>(extent + 17)) - 8;
    }
}

// The pixels: the rest of the input, over and over (zeros when there is none).
void fillPixels(InputReader& in, Frame& frame) {
    for (auto& plane : frame.rows) plane.assign(frame.height, std::vector<uint8_t>(frame.width));
    size_t n = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            for (auto& plane : frame.rows) plane[y][x] = in.size ? in.data[n++ % in.size] : 0;
}

void resetOutput(Frame& frame) {
    const size_t pixels = static_cast<size_t>(frame.width) * frame.height;
    frame.output.resize(pixels * 4);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            for (int c = 0; c < 4; ++c)
                frame.output[(static_cast<size_t>(y) * frame.width + x) * 4 + c] = frame.rows[c][y][x];
    frame.writes.assign(pixels, 0);
    frame.outside = 0;
}

// One of a few settings: every apply mode, with and without animation,
// clipping and white grain, at a few scales.
std::vector<std::string> settingsLines(uint32_t pick) {
    static const char* const kScales[] = {"0.5", "1", "2.5", "7"};
    using plughost::SettingKind;
    std::vector<plughost::FilterSetting> sets = {
        {"APPLY", std::to_string(pick % 6), SettingKind::Choice},
        {"ANIMATE", (pick >> 3) & 1 ? "YES" : "NO", SettingKind::CheckBox},
        {"CLIP", (pick >> 4) & 1 ? "YES" : "NO", SettingKind::CheckBox},
        {"SCALE", kScales[(pick >> 5) & 3], SettingKind::Number},
        {"W_CONST", (pick >> 7) & 1 ? "5" : "0", SettingKind::Number},
    };
    return plughost::blockLines(plughost::filterSettingsBlock(sets));
}

// How the host answers: with or without a progress monitor, and whether it
// has the flag buffer the filter asks for.
struct HostWays {
    bool monitor;
    bool flags;
};

filter_fuzz::PassOutcome run(GrainFilter& filter, Frame& frame, int number, PassKind kind, int stopAfter,
                             HostWays ways) {
    resetOutput(frame);
    frame.hasFlags = ways.flags && (grainFilterFlags(&filter) & 1u) != 0;
    plughost::RecordingMonitor monitor;
    monitor.stopAfterSteps = stopAfter;
    gFrame = &frame;
    const FilterAccess access{frame.width,
                              frame.height,
                              number,
                              number / 30.0,
                              (number + 1) / 30.0,
                              getLine,
                              setRGB,
                              setAlpha,
                              ways.monitor ? monitor.monitor() : nullptr};
    processFrame(filter, access, kind);
    gFrame = nullptr;
    if (frame.outside != 0) std::abort();
    return {frame.output, frame.writes, monitor.steps(), monitor.inits(), monitor.dones()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    Frame frame;
    pickSize(in, frame);
    filter_fuzz::Setup& s = filter_fuzz::freshSetup();
    SceneInfo& scene = s.host.scene.info;
    scene.regionFirstColumn = regionEdge(in.take(4), frame.width);
    scene.regionFirstRow = regionEdge(in.take(4), frame.height);
    scene.regionLastColumn = regionEdge(in.take(4), frame.width);
    scene.regionLastRow = regionEdge(in.take(4), frame.height);
    const int32_t number = static_cast<int32_t>(in.take(2)) - 0x8000;
    const uint32_t pick = in.take(2);
    const int stopAfter = static_cast<int>(pick >> 8) % 16 - 1;
    const HostWays ways{((pick >> 12) & 1) == 0, ((pick >> 13) & 1) == 0};
    static_assert(kHeaderBytes == 4 + 16 + 2 + 2);
    fillPixels(in, frame);

    plughost::MemoryLoadState settings(settingsLines(pick));
    GrainFilter& filter = filter_fuzz::workFilter(s);
    if (loadParameterBlock(&filter, settings.state(), &filter_fuzz::kQuietMessages)) std::abort();
    if (!(run(filter, frame, number, PassKind::Plain, stopAfter, ways) ==
          run(filter, frame, number, PassKind::Fast, stopAfter, ways)))
        std::abort();
    return 0;
}
