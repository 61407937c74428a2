/*
 * Runs frames through the filter as three stages, read, process and write, which runFramesToDo
 * drives. A frame travels between them as a PlainFrame holding the image and its flags, and its
 * memory can come back to the read stage for a later frame. Since the stages run on different
 * threads, the process times pass from one to the other through a queue behind a mutex. A single
 * image takes the same path as a sequence.
 */
#include "plughost/tool/grain_frames.h"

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

#include "plughost/filter/frame_image.h"
#include "plughost/filter/plain_frame.h"
#include "plughost/filter/sequence_pipeline.h"
#include "plughost/filter/sequence_progress.h"
#include "plughost/images/frame_pattern.h"
#include "plughost/images/image_files.h"
#include "plughost/tool/resumed_frames.h"
#include "plughost/tool/verbs.h"

namespace {

// The scene receives the region as the user gave it, even where it leaves the image. The clipped
// corners below serve the warning alone.
void setRegion(SceneInfo& scene, const GrainOptions& o, int width, int height, bool warn) {
    if (o.regionGiven) {
        scene.regionFirstColumn = o.region[0], scene.regionFirstRow = o.region[1];
        scene.regionLastColumn = o.region[2], scene.regionLastRow = o.region[3];
    } else {
        scene.regionFirstColumn = 0, scene.regionFirstRow = 0;
        // Corners are inclusive, so a 640 x 480 image ends at column 639 and row 479.
        scene.regionLastColumn = width - 1, scene.regionLastRow = height - 1;
    }
    const int x0 = std::max(scene.regionFirstColumn, 0), y0 = std::max(scene.regionFirstRow, 0);
    const int x1 = std::min(scene.regionLastColumn, width - 1), y1 = std::min(scene.regionLastRow, height - 1);
    // For a width of 100, a region from column 120 to 150 clips to x0 = 120 and x1 = 99, which is
    // empty.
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

// A sequence's failure names its frame first: a farm task's log then says
// which frame stopped it.
std::string inFrame(const GrainOptions& o, int frame, const std::string& message) {
    return o.sequence ? "frame " + std::to_string(frame) + ": " + message : message;
}

// Into the frame `read` holds, when it holds one (a written frame's memory).
bool readFrame(const GrainOptions& o, int frame, std::unique_ptr<plughost::PlainFrame>& read, std::string& error) {
    const std::string input = framePath(o, o.input, frame);
    plughost::Image fresh, flags;
    // A reused frame is overwritten in place, which saves allocating a new image for it.
    plughost::Image& image = read ? read->output() : fresh;
    plughost::ImageFileNotes notes;
    const plughost::ImageReadLimits limits{o.maxPixels};
    if (!plughost::readImage(input, 4, image, error, &notes, limits)) return false;
    // Said at the first frame alone, so a long sequence does not repeat it.
    if (notes.sixteenBit && frame == o.firstFrame)
        verbWarning("grain", input + " has 16 bits a channel; the filter works on 8 bits a channel");
    if (!o.flagsPath.empty()) {
        const std::string flagsPath = framePath(o, o.flagsPath, frame);
        // Read as one channel under the same pixel limit as the image. Without a flags path,
        // flags.pixels stays empty and is passed on that way.
        if (!plughost::readImage(flagsPath, 1, flags, error, nullptr, limits)) return false;
        if (flags.width != image.width || flags.height != image.height)
            return error = flagsPath + " is not the size of " + input, false;
    }
    // The image already sits in the reused frame, so renew needs just the flags; a new frame takes
    // over the local image.
    if (read) read->renew(flags.pixels);
    else read = std::make_unique<plughost::PlainFrame>(std::move(image), flags.pixels);
    return true;
}

// The process call's time, in milliseconds.
double processFrame(const ImageFilterHandler& handler, void* instance, plughost::Host& host, const GrainOptions& o,
                    int frame, plughost::PlainFrame& image) {
    // The scene belongs to the host, not to the frame, so it must be set before the process call
    // of each frame.
    SceneInfo& scene = host.scene.info;
    scene.framesPerSecond = o.framesPerSecond;
    setRegion(scene, o, image.width(), image.height(), frame == o.firstFrame);
    // Asked at every frame: the settings may change between frames.
    image.setHasFlags((handler.flags(instance) & 1u) != 0);
    plughost::RecordingMonitor monitor;
    monitor.printBar = !o.sequence && isatty(2) != 0;  // a sequence has its own bar
    // A frame covers the time from its own number to the next: at 30 frames per second, frame 30
    // runs from 1.0 to about 1.033 seconds. Adding 1.0 makes the sum a floating-point one, so the
    // largest int does not overflow.
    FilterAccess access = image.access(frame, frame / o.framesPerSecond, (frame + 1.0) / o.framesPerSecond,
                                       monitor.monitor());
    // A steady clock, so a change of the system time during the call cannot distort the result.
    auto started = std::chrono::steady_clock::now();
    handler.process(instance, &access);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

bool grainFrames(const ImageFilterHandler& handler, void* instance, plughost::Host& host, const GrainOptions& o,
                 std::string& error) {
    const FramesToDo todo = framesToDo(o);
    long long written = 0;
    std::deque<double> processMs;  // of the frames processed and not yet written
    std::mutex timing;
    // A range over all 32-bit numbers holds more frames than an int can count, so the total is
    // capped before the cast.
    plughost::SequenceProgress progress(static_cast<int>(std::min<long long>(todo.frames, INT_MAX)),
                                        o.sequence && isatty(2) != 0);
    // Running out of memory in a stage is that stage's failure, reported with
    // the frame.
    plughost::SequenceStages stages;
    stages.read = [&](int frame, std::unique_ptr<plughost::PlainFrame>& read, std::string& message) {
        try {
            // On failure the right-hand side puts the frame into the message and still yields
            // false.
            return readFrame(o, frame, read, message) || (message = inFrame(o, frame, message), false);
        } catch (const std::bad_alloc&) {
            return message = outOfMemory(o, frame, "reading"), false;
        }
    };
    stages.process = [&](int frame, plughost::PlainFrame& image) {
        // Timed outside the lock, so a slow filter call does not hold up the write stage.
        double ms = processFrame(handler, instance, host, o, frame, image);
        std::lock_guard lock(timing);
        processMs.push_back(ms);
    };
    stages.write = [&](int frame, plughost::PlainFrame& image, std::string& message) {
        double ms = 0;
        {
            std::lock_guard lock(timing);
            // Taking the front gives this frame's own time because frames are written in the order
            // they were processed. It is popped before the write is tried, so a failed write
            // leaves no stale entry.
            ms = processMs.front();
            processMs.pop_front();
        }
        const std::string output = framePath(o, o.output, frame);
        try {
            if (!plughost::writeImageFile(output, image.output(), o.quality, message))
                return message = inFrame(o, frame, message), false;
        } catch (const std::bad_alloc&) {
            return message = outOfMemory(o, frame, "writing"), false;
        }
        std::fprintf(stderr, "%s -> %s  %dx%d  frame %d  process %.1f ms\n", framePath(o, o.input, frame).c_str(),
                     output.c_str(), image.width(), image.height(), frame, ms);
        // Reached after a successful write, so neither the bar nor the count includes a failed
        // frame.
        progress.frameDone();
        ++written;
        return true;
    };
    bool done = runFramesToDo(todo, stages, error);
    // Runs after a failure too, so the bar is closed and the resume report still tells how many
    // frames were written.
    progress.finish();
    if (o.resume) reportResume(todo, written);
    return done;
}
