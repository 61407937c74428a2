/*
 * Works out which frames of a range still need rendering and runs them. `framesToDo` walks the
 * range in order, tests each output on disk and lets `addFrame` join neighbours into runs, which
 * `runFramesToDo` then passes one by one to the sequence pipeline. The output names gathered on
 * that walk also decide which leftover temporaries are deleted.
 */
#include "plughost/tool/resumed_frames.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "plughost/files/output_file.h"
#include "plughost/images/image_files.h"

namespace {

// Makes "out/./a.png" and "out/a.png" compare equal by text alone, without touching the disk.
std::string normalName(const std::filesystem::path& path) { return path.lexically_normal().string(); }

// Scans each output folder once: a range of thousands of frames in one folder
// is one listing, not one a frame.
void removeLeftTemporaries(const std::set<std::string>& outputs) {
    std::set<std::filesystem::path> folders;
    for (const std::string& output : outputs) folders.insert(std::filesystem::path(output).parent_path());
    for (const std::filesystem::path& folder : folders) {
        std::error_code code;
        std::vector<std::filesystem::path> left;
        // A bare file name has an empty parent, which stands for the current directory. An error
        // ends the listing of that folder without failing the run.
        for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, code), end; !code && it != end;
             it.increment(code)) {
            const std::string target = plughost::temporaryTarget(it->path().filename().string());
            if (!target.empty() && outputs.count(normalName(folder / target))) left.push_back(it->path());
        }
        // Removed only after the listing, so the folder does not change under its iterator. A
        // failed removal is ignored.
        for (const std::filesystem::path& path : left) std::filesystem::remove(path, code);
    }
}

void addFrame(FramesToDo& todo, int frame) {
    // Needs frames in rising order: 5, 6, 9 become the runs 5-6 and 9-9.
    if (!todo.runs.empty() && todo.runs.back().last == frame - 1) todo.runs.back().last = frame;
    else todo.runs.push_back({frame, frame});
    ++todo.frames;
}

}  // namespace

bool isCompleteOutput(const std::string& path) {
    std::error_code code;
    // Standard output can't be looked at again, so "-" is never complete.
    if (path == "-" || !std::filesystem::is_regular_file(path, code) || std::filesystem::file_size(path, code) == 0)
        return false;
    plughost::Image image;
    std::string error;
    return plughost::readImage(path, 4, image, error) && image.width > 0 && image.height > 0;
}

FramesToDo framesToDo(const GrainOptions& o) {
    FramesToDo todo;
    if (!o.resume) {
        todo.runs.push_back({o.firstFrame, o.lastFrame});
        todo.frames = static_cast<long long>(o.lastFrame) - o.firstFrame + 1;
        return todo;
    }
    std::set<std::string> outputs;
    // The counter is wider than int so that it can pass a last frame of INT_MAX and end the loop.
    for (long long frame = o.firstFrame; frame <= o.lastFrame; ++frame) {
        const std::string output = grainFramePath(o, o.output, static_cast<int>(frame));
        if (output != "-") outputs.insert(normalName(output));
        if (isCompleteOutput(output)) ++todo.skipped;
        else addFrame(todo, static_cast<int>(frame));
    }
    // Comes after the walk because it needs the full set of outputs. Complete frames are in it
    // too, so their stale temporaries also go, while those of frames outside the range stay.
    removeLeftTemporaries(outputs);
    return todo;
}

bool runFramesToDo(const FramesToDo& todo, const plughost::SequenceStages& stages, std::string& error) {
    // The first run that fails ends the work; later runs are not started.
    for (const FrameRun& run : todo.runs)
        if (!plughost::runSequence(run.first, run.last, stages, error)) return false;
    return true;
}

void reportResume(const FramesToDo& todo, long long written) {
    std::fprintf(stderr, "plughost grain: %lld frames written, %lld skipped (their output was complete)\n", written,
                 todo.skipped);
}
