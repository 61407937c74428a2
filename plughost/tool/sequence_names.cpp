/*
 * Rewrites '#' fields as printf fields and settles from the options and the disk how a grain run's
 * names are meant. `printfFramePattern` does the rewriting and the other functions build on it.
 * Looking for a frame or a range on disk is skipped when the options already say sequence, when IN
 * is standard input, or when a file of the literal name exists.
 */
#include "plughost/tool/sequence_names.h"

#include <filesystem>
#include <vector>

#include "plughost/images/frame_pattern.h"
#include "plughost/images/frame_search.h"

namespace {

constexpr const char* kNeedsFields = "a sequence needs one %d, %04d or #### field in both IN and OUT";

// In a printf pattern a lone '%' starts a field, so literal ones are doubled: "50%_##.png" becomes
// "50%%_%02d.png".
std::string escapedPercents(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

std::string missingText(long long count) {
    return count == 1 ? "one is missing" : std::to_string(count) + " are missing, the first";
}

}  // namespace

std::string printfFramePattern(const std::string& name) {
    if (isFramePattern(name)) return name;
    const size_t first = name.find('#');
    if (first == std::string::npos) return name;
    const size_t end = name.find_first_not_of('#', first);
    const size_t run = (end == std::string::npos ? name.size() : end) - first;
    // With two runs, as in "a#_##.png", it is unclear which is the frame, so the name is left
    // alone and does not count as a pattern.
    if (end != std::string::npos && name.find('#', end) != std::string::npos) return name;
    // The run's length is the padding: "shot.####.png" becomes "shot.%04d.png", and a single '#'
    // is unpadded.
    const std::string field = run == 1 ? "%d" : "%0" + std::to_string(run) + "d";
    return escapedPercents(std::string_view(name).substr(0, first)) + field +
           escapedPercents(std::string_view(name).substr(first + run));
}

bool mayBeSequence(const std::string& name) { return isFramePattern(printfFramePattern(name)); }

bool useSequenceNames(GrainOptions& o, std::string& error) {
    o.input = printfFramePattern(o.input);
    o.output = printfFramePattern(o.output);
    if (!o.flagsPath.empty()) o.flagsPath = printfFramePattern(o.flagsPath);
    // On failure the names have already been rewritten, but `sequence` is not set.
    if (!isFramePattern(o.input) || !isFramePattern(o.output)) return error = kNeedsFields, false;
    o.sequence = true;
    return true;
}

void useFrameOfSequence(GrainOptions& o) {
    std::error_code code;
    // A real file called "take#1.png" wins over reading '#' as a field. The disk is asked last,
    // only when the options leave the question open.
    if (o.sequence || !o.frameGiven || o.input == "-" || !mayBeSequence(o.input) ||
        std::filesystem::exists(o.input, code))
        return;
    o.input = printfFramePattern(o.input);
    // OUT is not required to hold a field here, since only one frame is written.
    o.output = printfFramePattern(o.output);
    if (!o.flagsPath.empty()) o.flagsPath = printfFramePattern(o.flagsPath);
    o.sequence = true;
}

bool findSequenceFrames(GrainOptions& o, std::string& found, std::string& error) {
    std::error_code code;
    if (o.sequence || o.frameGiven || o.listSettings || o.listPresets || o.input == "-" || !mayBeSequence(o.input) ||
        std::filesystem::exists(o.input, code))
        return true;
    const std::string pattern = printfFramePattern(o.input);
    std::vector<int> frames;
    if (!plughost::findPatternFrames(pattern, frames, error))
        return error = "cannot read " + o.input + ": " + error, false;
    if (frames.empty())
        return error = "cannot read " + o.input + ": no file of that sequence is there (nor a file of that name)",
               false;
    // Compares the width of the range with the number of files, which relies on `frames` being
    // sorted without repeats. Frames 1, 2 and 5 span 5 with 3 files, so 2 are missing.
    const long long span = static_cast<long long>(frames.back()) - frames.front() + 1;
    if (span != static_cast<long long>(frames.size())) {
        // Counts up from the first frame until the list disagrees: with 1, 2, 5 it stops at 3, the
        // first gap. The span test guarantees there is one.
        int missing = frames.front();
        for (int frame : frames) {
            if (frame != missing) break;
            ++missing;
        }
        return error = o.input + ": frames " + std::to_string(frames.front()) + " to " + std::to_string(frames.back()) +
                       " were found, but " + missingText(span - static_cast<long long>(frames.size())) +
                       " between them: " + expandFramePattern(pattern, missing) +
                       "; give --frames A-B for the part to run",
               false;
    }
    o.firstFrame = frames.front(), o.lastFrame = frames.back();
    found = "frames " + std::to_string(o.firstFrame) + "-" + std::to_string(o.lastFrame) + " of " + o.input +
            " found (" + std::to_string(frames.size()) + " files)";
    return true;
}
