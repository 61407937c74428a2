#include "plughost/tool/grain_frames.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "plughost/files/terminal.h"
#include "plughost/filter/frame_image.h"
#include "plughost/filter/plain_frame.h"
#include "plughost/filter/reference_height.h"
#include "plughost/filter/sequence_pipeline.h"
#include "plughost/filter/sequence_progress.h"
#include "plughost/filter/settings_loading.h"
#include "plughost/images/frame_pattern.h"
#include "plughost/images/image_files.h"
#include "plughost/tool/resumed_frames.h"
#include "plughost/tool/verbs.h"

namespace {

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
    return grainFramePath(o, pattern, frame);
}

std::string outOfMemory(const GrainOptions& o, int frame, const char* doing) {
    return std::string("out of memory ") + doing + " frame " + std::to_string(frame) + " (" +
           framePath(o, o.input, frame) + "): the image is too large for this machine";
}

std::string sizeText(const plughost::Image& image) {
    return std::to_string(image.width) + " x " + std::to_string(image.height);
}

// A sequence's failure names its frame first: a farm task's log then says
// which frame stopped it.
std::string inFrame(const GrainOptions& o, int frame, const std::string& message) {
    return o.sequence ? "frame " + std::to_string(frame) + ": " + message : message;
}

// Into the frame `read` holds, when it holds one (a written frame's memory);
// `withAlpha` says whether the file had an alpha channel.
bool readFrame(const GrainOptions& o, int frame, std::unique_ptr<plughost::PlainFrame>& read, bool& withAlpha,
               std::string& error) {
    const std::string input = framePath(o, o.input, frame);
    plughost::Image fresh, flags;
    plughost::Image& image = read ? read->output() : fresh;
    plughost::ImageFileNotes notes;
    const plughost::ImageReadLimits limits{o.maxPixels};
    if (!plughost::readImage(input, 4, image, error, &notes, limits)) return false;
    if (notes.sixteenBit && frame == o.firstFrame)
        verbWarning("grain", input + " has 16 bits a channel; the filter works on 8 bits a channel");
    withAlpha = notes.fileChannels != 1 && notes.fileChannels != 3;
    if (!o.flagsPath.empty()) {
        const std::string flagsPath = framePath(o, o.flagsPath, frame);
        if (!plughost::readImage(flagsPath, 1, flags, error, nullptr, limits)) return false;
        if (flags.width != image.width || flags.height != image.height)
            return error = "the flag image " + flagsPath + " is " + sizeText(flags) + " pixels, the frame " + input +
                           " " + sizeText(image) + ": it must be the frame's size",
                   false;
    }
    if (read) read->renew(flags.pixels);
    else read = std::make_unique<plughost::PlainFrame>(std::move(image), flags.pixels);
    return true;
}

// With --reference-height, SCALE as the settings give it and the height it
// was last scaled for.
struct HeightScale {
    double scale = 0;
    int height = 0;
};

// SCALE for this frame's height; false with the module's message.
bool scaleToFrame(const ImageFilterHandler& handler, void* instance, plughost::Host& host, const GrainOptions& o,
                  HeightScale& scaled, int height, std::string& error) {
    if (o.referenceHeight <= 0 || scaled.height == height) return true;
    scaled.height = height;
    return plughost::loadSettingsList(handler, instance, host,
                                      {plughost::scaleAtHeight(scaled.scale, o.referenceHeight, height)},
                                      "--reference-height", error);
}

// The process call's time, in milliseconds.
double processFrame(const ImageFilterHandler& handler, void* instance, plughost::Host& host, const GrainOptions& o,
                    int frame, plughost::PlainFrame& image) {
    SceneInfo& scene = host.scene.info;
    scene.framesPerSecond = o.framesPerSecond;
    setRegion(scene, o, image.width(), image.height(), frame == o.firstFrame);
    // Asked at every frame: the settings may change between frames.
    image.setHasFlags((handler.flags(instance) & 1u) != 0);
    plughost::RecordingMonitor monitor;
    monitor.printBar = !o.sequence && !o.quiet && plughost::isTerminal(2);  // a sequence has its own bar
    // The offset changes the frame the module is told, which only the grain
    // follows; the times, which animated settings follow, stay the frame's.
    FilterAccess access = image.access(frame + o.frameOffset, frame / o.framesPerSecond,
                                       (frame + 1.0) / o.framesPerSecond, monitor.monitor());
    auto started = std::chrono::steady_clock::now();
    handler.process(instance, &access);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// The filter's RGBA output as the RGB an input without alpha had.
plughost::Image withoutAlpha(const plughost::Image& rgba) {
    plughost::Image rgb{rgba.width, rgba.height, {}, 3};
    rgb.pixels.resize(rgba.pixels.size() / 4 * 3);
    for (size_t from = 0, to = 0; from + 3 < rgba.pixels.size(); from += 4, to += 3) {
        rgb.pixels[to] = rgba.pixels[from];
        rgb.pixels[to + 1] = rgba.pixels[from + 1];
        rgb.pixels[to + 2] = rgba.pixels[from + 2];
    }
    return rgb;
}

}  // namespace

bool grainFrames(const ImageFilterHandler& handler, void* instance, plughost::Host& host, const GrainOptions& o,
                 std::string& error) {
    const FramesToDo todo = framesToDo(o);
    long long written = 0;
    std::deque<double> processMs;  // of the frames processed and not yet written
    std::map<int, bool> alphaOf;   // of the frames read and not yet written
    std::mutex timing;
    plughost::SequenceProgress progress(static_cast<int>(std::min<long long>(todo.frames, INT_MAX)),
                                        o.sequence && !o.quiet && plughost::isTerminal(2));
    // Running out of memory in a stage is that stage's failure, reported with
    // the frame.
    plughost::SequenceStages stages;
    stages.read = [&](int frame, std::unique_ptr<plughost::PlainFrame>& read, std::string& message) {
        try {
            bool withAlpha = true;
            if (!readFrame(o, frame, read, withAlpha, message)) return message = inFrame(o, frame, message), false;
            std::lock_guard lock(timing);
            alphaOf[frame] = withAlpha;
            return true;
        } catch (const std::bad_alloc&) {
            return message = outOfMemory(o, frame, "reading"), false;
        }
    };
    HeightScale scaled;
    if (o.referenceHeight > 0 && !plughost::savedScale(handler, instance, scaled.scale))
        return error = "the filter saves no SCALE for --reference-height", false;
    std::string scaleError;
    stages.process = [&](int frame, plughost::PlainFrame& image) {
        // A number the module takes; should it refuse, the frame keeps the SCALE it has.
        if (!scaleToFrame(handler, instance, host, o, scaled, image.height(), scaleError))
            verbWarning("grain", scaleError);
        double ms = processFrame(handler, instance, host, o, frame, image);
        std::lock_guard lock(timing);
        processMs.push_back(ms);
    };
    stages.write = [&](int frame, plughost::PlainFrame& image, std::string& message) {
        double ms = 0;
        bool withAlpha = true;
        {
            std::lock_guard lock(timing);
            ms = processMs.front();
            processMs.pop_front();
            withAlpha = alphaOf[frame];
            alphaOf.erase(frame);
        }
        const std::string output = framePath(o, o.output, frame);
        try {
            const bool done = withAlpha
                                  ? plughost::writeImageFile(output, image.output(), o.quality, message)
                                  : plughost::writeImageFile(output, withoutAlpha(image.output()), o.quality, message);
            if (!done) return message = inFrame(o, frame, message), false;
        } catch (const std::bad_alloc&) {
            return message = outOfMemory(o, frame, "writing"), false;
        }
        if (!o.quiet) {
            char status[64];
            std::snprintf(status, sizeof status, "  %dx%d  frame %d  process %.1f ms", image.width(), image.height(),
                          frame, ms);
            progress.note(framePath(o, o.input, frame) + " -> " + output + status);
        }
        progress.frameDone();
        ++written;
        return true;
    };
    bool done = runFramesToDo(todo, stages, error);
    progress.finish();
    // The settings written afterwards keep SCALE as given.
    if (o.referenceHeight > 0 && scaled.height != o.referenceHeight)
        done = scaleToFrame(handler, instance, host, o, scaled, o.referenceHeight, error) && done;
    if (o.resume) reportResume(todo, written);
    return done;
}
