// plughost grain: runs the Speckora filter module on image files.
#include <chrono>
#include <cstdio>
#include <fstream>

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#include "host/image_filter.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/filter/frame_image.h"
#include "plughost/filter/plain_frame.h"
#include "plughost/host/host.h"
#include "plughost/images/image_files.h"
#include "plughost/services/memory_states.h"
#include "plughost/images/frame_pattern.h"
#include "plughost/filter/sequence_pipeline.h"
#include "plughost/filter/sequence_progress.h"
#include "plughost/tool/filter_instance.h"
#include "plughost/tool/verbs.h"

namespace {

struct GrainOptions {
    std::string module = "grain";
    std::string input, output;
    std::string settingsPath, writeSettingsPath, flagsPath;
    std::vector<std::string> sets;  // "NAME=VALUE", checked against the module's controls
    int firstFrame = 0, lastFrame = 0;
    bool sequence = false;
    bool regionGiven = false;
    int region[4] = {0, 0, 0, 0};
    double framesPerSecond = 30.0;
};

int fail(const std::string& message) { return verbFailure("grain", message); }

bool parseFlag(const std::string& flag, const std::string& value, GrainOptions& o, std::string& error) {
    if (flag == "--settings") o.settingsPath = value;
    else if (flag == "--write-settings") o.writeSettingsPath = value;
    else if (flag == "--flags") o.flagsPath = value;
    else if (flag == "--module") o.module = value;
    else if (flag == "--set") o.sets.push_back(value);
    else if (flag == "--frame") {
        if (std::sscanf(value.c_str(), "%d", &o.firstFrame) != 1) return error = "bad --frame " + value, false;
        o.lastFrame = o.firstFrame;
    } else if (flag == "--frames") {
        if (std::sscanf(value.c_str(), "%d-%d", &o.firstFrame, &o.lastFrame) != 2 || o.lastFrame < o.firstFrame)
            return error = "bad --frames " + value + " (want A-B)", false;
        o.sequence = true;
    } else if (flag == "--region") {
        int* r = o.region;
        if (std::sscanf(value.c_str(), "%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]) != 4)
            return error = "bad --region " + value + " (want X0,Y0,X1,Y1)", false;
        o.regionGiven = true;
    } else if (flag == "--fps") {
        if (std::sscanf(value.c_str(), "%lf", &o.framesPerSecond) != 1 || !(o.framesPerSecond > 0))
            return error = "bad --fps " + value, false;
    } else return error = "unknown option " + flag, false;
    return true;
}

bool parseOptions(std::span<const std::string> args, GrainOptions& o, std::string& error) {
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0) {
            files.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) return error = args[i] + " needs a value", false;
        if (!parseFlag(args[i], args[i + 1], o, error)) return false;
        ++i;
    }
    if (files.size() != 2) return error = "give one input and one output file", false;
    o.input = files[0], o.output = files[1];
    if (o.sequence && (!isFramePattern(o.input) || !isFramePattern(o.output)))
        return error = "with --frames, both file names need one %d or %0Nd field", false;
    return true;
}

using Filter = FilterInstance;

bool prepareFilter(Filter& filter, plughost::Host& host, const GrainOptions& o,
                   const std::vector<plughost::FilterSetting>& sets, std::string& error) {
    if (!loadFilterSettings(filter, host, o.settingsPath, sets, error)) return false;
    if (!o.writeSettingsPath.empty()) {
        plughost::MemorySaveState saver(kStateBinary);
        filter.handler.save(filter.instance, saver.state());
        std::ofstream out(o.writeSettingsPath, std::ios::binary);
        out << saver.bytes();
        if (!out) return error = "cannot write " + o.writeSettingsPath, false;
    }
    return true;
}

std::string framePath(const GrainOptions& o, const std::string& pattern, int frame) {
    return o.sequence && isFramePattern(pattern) ? expandFramePattern(pattern, frame) : pattern;
}

bool readFrame(const Filter& filter, const GrainOptions& o, int frame, std::unique_ptr<plughost::PlainFrame>& read,
               std::string& error) {
    std::string input = framePath(o, o.input, frame);
    plughost::Image image, flags;
    if (!plughost::readImage(input, 4, image, error)) return false;
    if (!o.flagsPath.empty()) {
        std::string flagsPath = framePath(o, o.flagsPath, frame);
        if (!plughost::readImage(flagsPath, 1, flags, error)) return false;
        if (flags.width != image.width || flags.height != image.height)
            return error = flagsPath + " is not the size of " + input, false;
    }
    read = std::make_unique<plughost::PlainFrame>(std::move(image), flags.pixels);
    read->setHasFlags((filter.handler.flags(filter.instance) & 1u) != 0);
    return true;
}

// The process call's time, in milliseconds.
double processFrame(Filter& filter, plughost::Host& host, const GrainOptions& o, int frame,
                    plughost::PlainFrame& image) {
    SceneInfo& scene = host.scene.info;
    scene.framesPerSecond = o.framesPerSecond;
    if (o.regionGiven) {
        scene.regionFirstColumn = o.region[0], scene.regionFirstRow = o.region[1];
        scene.regionLastColumn = o.region[2], scene.regionLastRow = o.region[3];
    } else {
        scene.regionFirstColumn = 0, scene.regionFirstRow = 0;
        scene.regionLastColumn = image.width() - 1, scene.regionLastRow = image.height() - 1;
    }
    plughost::RecordingMonitor monitor;
    monitor.printBar = !o.sequence && isatty(2) != 0;  // a sequence has its own bar
    FilterAccess access = image.access(frame, frame / o.framesPerSecond, (frame + 1) / o.framesPerSecond,
                                       monitor.monitor());
    auto started = std::chrono::steady_clock::now();
    filter.handler.process(filter.instance, &access);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Frames are read, processed and written in a pipeline: the module's entry
// points stay on this thread, in frame order.
bool grainFrames(Filter& filter, plughost::Host& host, const GrainOptions& o, std::string& error) {
    const int frames = o.lastFrame - o.firstFrame + 1;
    std::vector<double> processMs(static_cast<size_t>(frames));
    plughost::SequenceProgress progress(frames, o.sequence && isatty(2) != 0);
    plughost::SequenceStages stages;
    stages.read = [&](int frame, std::unique_ptr<plughost::PlainFrame>& read, std::string& message) {
        return readFrame(filter, o, frame, read, message);
    };
    stages.process = [&](int frame, plughost::PlainFrame& image) {
        processMs[static_cast<size_t>(frame - o.firstFrame)] = processFrame(filter, host, o, frame, image);
    };
    stages.write = [&](int frame, plughost::PlainFrame& image, std::string& message) {
        std::string output = framePath(o, o.output, frame);
        if (!plughost::writePNGFile(output, image.output(), message)) return false;
        std::printf("%s -> %s  %dx%d  frame %d  process %.1f ms\n", framePath(o, o.input, frame).c_str(),
                    output.c_str(), image.width(), image.height(), frame,
                    processMs[static_cast<size_t>(frame - o.firstFrame)]);
        progress.frameDone();
        return true;
    };
    bool done = plughost::runSequence(o.firstFrame, o.lastFrame, stages, error);
    progress.finish();
    return done;
}

}  // namespace

int runGrainVerb(std::span<const std::string> args) {
    GrainOptions options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        std::fprintf(stderr, "plughost grain: %s\n", error.c_str());
        return 2;
    }
    plughost::Host host;
    host.messages.setEcho(true);
    Filter filter;
    if (!openFilter(filter, options.module, error)) return fail(error);
    std::vector<plughost::FilterSetting> sets;
    if (!parseSets(filter, options.sets, sets, error)) {
        std::fprintf(stderr, "plughost grain: %s\n", error.c_str());
        return 2;
    }
    if (!prepareFilter(filter, host, options, sets, error)) return fail(error);
    if (!grainFrames(filter, host, options, error)) return fail(error);
    return 0;
}
