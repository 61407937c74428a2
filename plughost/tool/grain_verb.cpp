// plughost grain: runs the Speckora filter module on image files.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <new>

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#include "host/image_filter.h"
#include "plughost/files/input_file.h"
#include "plughost/files/output_file.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/filter/frame_image.h"
#include "plughost/filter/plain_frame.h"
#include "plughost/filter/sequence_pipeline.h"
#include "plughost/filter/sequence_progress.h"
#include "plughost/host/host.h"
#include "plughost/images/frame_pattern.h"
#include "plughost/images/image_files.h"
#include "plughost/services/memory_states.h"
#include "plughost/services/printable_text.h"
#include "plughost/tool/grain_options.h"
#include "plughost/tool/grain_setting_list.h"
#include "plughost/tool/filter_instance.h"
#include "plughost/tool/option_values.h"
#include "plughost/tool/verbs.h"

namespace {

const VerbHelp kHelp{
    "grain IN OUT [OPTIONS]\n       plughost grain --list-settings [--settings FILE] [--set NAME=VALUE]...",
    "Grains an image with the Speckora filter module, as the host would at render time. IN is a PNG,\n"
    "JPEG, TGA or BMP file (16-bit files are read as 8 bits a channel); OUT's format follows its\n"
    "extension (.png, .tga, .bmp, .jpg). '-' is standard input or output (PNG); status lines go to\n"
    "standard error. OUT is written to a temporary file and renamed into place when complete.",
    kGrainOptionSpecs};

int fail(const std::string& message) { return verbFailure("grain", message); }

bool writeSettings(const FilterInstance& filter, const std::string& path, std::string& error) {
    plughost::MemorySaveState saver(kStateBinary);
    filter.handler.save(filter.instance, saver.state());
    return plughost::writeOutputFile(path, saver.bytes(), error);
}

// An output that is one of the inputs would destroy it.
bool checkOutputIsNoInput(const GrainOptions& o, std::string& error) {
    const std::string output = o.sequence ? expandFramePattern(o.output, o.firstFrame) : o.output;
    const std::string inputs[] = {o.sequence ? expandFramePattern(o.input, o.firstFrame) : o.input, o.flagsPath,
                                  o.settingsPath};
    for (const std::string& input : inputs)
        if (!input.empty() && plughost::sameFile(input, output))
            return error = "the output " + output + " is also an input; name another file", false;
    if (o.sequence && o.input == o.output) return error = "IN and OUT name the same files", false;
    if (!o.writeSettingsPath.empty() && plughost::sameFile(o.writeSettingsPath, o.settingsPath))
        return error = "--write-settings names the --settings file; name another file", false;
    return true;
}

void setRegion(SceneInfo& scene, const GrainOptions& o, int width, int height, bool warn) {
    if (o.regionGiven) {
        scene.regionFirstColumn = o.region[0], scene.regionFirstRow = o.region[1];
        scene.regionLastColumn = o.region[2], scene.regionLastRow = o.region[3];
    } else {
        scene.regionFirstColumn = 0, scene.regionFirstRow = 0;
        scene.regionLastColumn = width - 1, scene.regionLastRow = height - 1;
    }
    const int x0 = std::max(scene.regionFirstColumn, 0), y0 = std::max(scene.regionFirstRow, 0);
    const int x1 = std::min(scene.regionLastColumn, width - 1), y1 = std::min(scene.regionLastRow, height - 1);
    if (warn && (x1 < x0 || y1 < y0))
        verbWarning("grain", "--region covers no pixel of the " + std::to_string(width) + " x " +
                                 std::to_string(height) + " image: the output is the input unchanged");
}

std::string framePath(const GrainOptions& o, const std::string& pattern, int frame) {
    return o.sequence && isFramePattern(pattern) ? expandFramePattern(pattern, frame) : pattern;
}

std::string outOfMemory(const GrainOptions& o, int frame, const char* doing) {
    return std::string("out of memory ") + doing + " frame " + std::to_string(frame) + " (" +
           framePath(o, o.input, frame) + "): the image is too large for this machine";
}

bool readFrame(const FilterInstance& filter, const GrainOptions& o, int frame,
               std::unique_ptr<plughost::PlainFrame>& read, std::string& error) {
    const std::string input = framePath(o, o.input, frame);
    plughost::Image image, flags;
    plughost::ImageFileNotes notes;
    if (!plughost::readImage(input, 4, image, error, &notes)) return false;
    if (notes.sixteenBit && frame == o.firstFrame)
        verbWarning("grain", input + " has 16 bits a channel; the filter works on 8 bits a channel");
    if (!o.flagsPath.empty()) {
        const std::string flagsPath = framePath(o, o.flagsPath, frame);
        if (!plughost::readImage(flagsPath, 1, flags, error)) return false;
        if (flags.width != image.width || flags.height != image.height)
            return error = flagsPath + " is not the size of " + input, false;
    }
    read = std::make_unique<plughost::PlainFrame>(std::move(image), flags.pixels);
    read->setHasFlags((filter.handler.flags(filter.instance) & 1u) != 0);
    return true;
}

// The process call's time, in milliseconds.
double processFrame(FilterInstance& filter, plughost::Host& host, const GrainOptions& o, int frame,
                    plughost::PlainFrame& image) {
    SceneInfo& scene = host.scene.info;
    scene.framesPerSecond = o.framesPerSecond;
    setRegion(scene, o, image.width(), image.height(), frame == o.firstFrame);
    plughost::RecordingMonitor monitor;
    monitor.printBar = !o.sequence && isatty(2) != 0;  // a sequence has its own bar
    FilterAccess access = image.access(frame, frame / o.framesPerSecond, (frame + 1.0) / o.framesPerSecond,
                                       monitor.monitor());
    auto started = std::chrono::steady_clock::now();
    filter.handler.process(filter.instance, &access);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Frames are read, processed and written in a pipeline: the module's entry
// points stay on this thread, in frame order. Running out of memory in a
// stage is that stage's failure, reported with the frame.
bool grainFrames(FilterInstance& filter, plughost::Host& host, const GrainOptions& o, std::string& error) {
    const long long frames = static_cast<long long>(o.lastFrame) - o.firstFrame + 1;
    std::deque<double> processMs;  // of the frames processed and not yet written
    std::mutex timing;
    plughost::SequenceProgress progress(static_cast<int>(std::min<long long>(frames, INT_MAX)),
                                        o.sequence && isatty(2) != 0);
    plughost::SequenceStages stages;
    stages.read = [&](int frame, std::unique_ptr<plughost::PlainFrame>& read, std::string& message) {
        try {
            return readFrame(filter, o, frame, read, message);
        } catch (const std::bad_alloc&) {
            return message = outOfMemory(o, frame, "reading"), false;
        }
    };
    stages.process = [&](int frame, plughost::PlainFrame& image) {
        double ms = processFrame(filter, host, o, frame, image);
        std::lock_guard lock(timing);
        processMs.push_back(ms);
    };
    stages.write = [&](int frame, plughost::PlainFrame& image, std::string& message) {
        double ms = 0;
        {
            std::lock_guard lock(timing);
            ms = processMs.front();
            processMs.pop_front();
        }
        const std::string output = framePath(o, o.output, frame);
        try {
            if (!plughost::writeImageFile(output, image.output(), o.quality, message)) return false;
        } catch (const std::bad_alloc&) {
            return message = outOfMemory(o, frame, "writing"), false;
        }
        std::fprintf(stderr, "%s -> %s  %dx%d  frame %d  process %.1f ms\n", framePath(o, o.input, frame).c_str(),
                     output.c_str(), image.width(), image.height(), frame, ms);
        progress.frameDone();
        return true;
    };
    bool done = plughost::runSequence(o.firstFrame, o.lastFrame, stages, error);
    progress.finish();
    return done;
}

void warnAboutFlags(const FilterInstance& filter, const GrainOptions& o) {
    if (!o.flagsPath.empty()) return;
    for (const plughost::FilterControl& control : plughost::savedControls(filter.handler, filter.instance))
        if (control.name == "APPLY" && (control.value == "2" || control.value == "3"))
            verbWarning("grain", "APPLY " + control.value +
                                     " grains only flagged surfaces, and without --flags no pixel is flagged");
}

}  // namespace

int runGrainVerb(std::span<const std::string> args) {
    CommandLine line;
    GrainOptions options;
    std::string error;
    if (!splitCommandLine(args, kGrainOptionSpecs, line, error)) return usageFailure("grain", error);
    if (line.help) return printVerbHelp(kHelp);
    if (!readGrainOptions(line, options, error) || (!options.listSettings && !checkOutputIsNoInput(options, error)))
        return usageFailure("grain", error);

    plughost::Host host;
    host.messages.setEcho(true);
    FilterInstance filter;
    if (!openFilter(filter, options.module, error)) return fail(error);
    std::vector<plughost::FilterControl> defaults = plughost::savedControls(filter.handler, filter.instance);
    std::vector<plughost::FilterSetting> sets;
    if (!parseSets(filter, options.sets, sets, error)) return usageFailure("grain", error);
    if (!loadFilterSettings(filter, host, options.settingsPath, sets, error)) return fail(error);
    if (options.listSettings) {
        printSettingList(defaults, plughost::savedControls(filter.handler, filter.instance));
        return 0;
    }
    warnAboutFlags(filter, options);
    if (!grainFrames(filter, host, options, error)) return fail(error);
    if (!options.writeSettingsPath.empty() && !writeSettings(filter, options.writeSettingsPath, error))
        return fail(error);
    return 0;
}
