/*
 * Turns the grain verb's split command line into GrainOptions. readGrainOptions takes the options
 * in the order given, then applies the chunk, and checks the file names last, because those checks
 * depend on whether a sequence or a settings list was asked for. The first problem stops the
 * reading with its message in error, and the options read so far stay set.
 */
#include "plughost/tool/grain_options.h"

#include "plughost/images/frame_pattern.h"
#include "plughost/images/image_files.h"
#include "plughost/tool/max_pixels_option.h"
#include "plughost/tool/option_values.h"

namespace {

constexpr OptionEntry kOptions[] = {
    {"--settings", "FILE", "loads a parameter file through the module's own load"},
    {"--set", "NAME=VALUE", "changes one setting (see --list-settings); may be repeated"},
    {"--list-settings", "", "lists every setting with its range, default and value, then stops"},
    {"--write-settings", "FILE", "saves the settings as a parameter file after a successful run"},
    {"--frame", "N", "the frame number (the grain changes per frame when ANIMATE is on)"},
    {"--frames", "A-B", "a sequence: IN and OUT hold a %d or %04d field for the frame number"},
    {"--chunk", "K/N", "with --frames, only the K-th of N contiguous pieces of the range"},
    {"--resume", "", "skips the frames whose output is already complete (a re-run after a stop)"},
    {"--region", "X0,Y0,X1,Y1", "the render region, inclusive, clipped to the image"},
    {"--flags", "GREY_IMAGE", "the surface flag buffer, for APPLY 2 and 3"},
    {"--fps", "F", "frames per second of the scene (30)"},
    {"--quality", "Q", "JPEG quality, 1 to 100 (90)"},
    {"--module", "PATH", "the grain module file (the one beside the tool)"},
    kMaxPixelsOption,
};

bool takeFrames(const std::string& value, GrainOptions& o, std::string& error) {
    if (!parseFrameRange(value, o.firstFrame, o.lastFrame))
        return error = "--frames wants A-B with A <= B, whole numbers in the 32-bit range, not '" + value + "'", false;
    o.sequence = true;
    return true;
}

// Relies on splitCommandLine having refused unknown names: a flag without a branch here is
// accepted and ignored. A repeated option replaces its earlier value, except --set, whose values
// collect in order.
bool takeOption(const std::string& flag, const std::string& value, GrainOptions& o, std::string& error) {
    if (flag == "--settings") o.settingsPath = value;
    else if (flag == "--write-settings") o.writeSettingsPath = value;
    else if (flag == "--flags") o.flagsPath = value;
    else if (flag == "--module") o.module = value;
    else if (flag == "--set") o.sets.push_back(value);
    else if (flag == "--list-settings") o.listSettings = true;
    else if (flag == "--resume") o.resume = true;
    else if (flag == "--frame") {
        if (!parseInt32(value, o.firstFrame))
            return error = "--frame wants a whole number in the 32-bit range, not '" + value + "'", false;
        // A single frame is a range of one, so the frame loop needs no separate case. The sequence
        // mark is not touched, so file names are then used as written.
        o.lastFrame = o.firstFrame;
    } else if (flag == "--frames") {
        return takeFrames(value, o, error);
    } else if (flag == "--region") {
        if (!parseRegion(value, o.region)) return error = "--region wants X0,Y0,X1,Y1, not '" + value + "'", false;
        o.regionGiven = true;
    } else if (flag == "--fps") {
        if (!parseFiniteNumber(value, o.framesPerSecond) || !(o.framesPerSecond > 0) || o.framesPerSecond > 1e6)
            return error = "--fps wants a number above 0, not '" + value + "'", false;
    } else if (flag == "--max-pixels") {
        return readMaxPixels(value, o.maxPixels, error);
    } else if (flag == "--quality") {
        // The number is parsed straight into the options, so a refused value may remain there; the
        // caller must stop on false.
        if (!parseInt32(value, o.quality) || o.quality < 1 || o.quality > 100)
            return error = "--quality wants a whole number from 1 to 100, not '" + value + "'", false;
    }
    return true;
}

// The chunk is applied once --frames is known, whatever the order given.
bool applyChunk(const std::string& value, GrainOptions& o, std::string& error) {
    int index = 0, count = 0;
    if (!parseChunk(value, index, count))
        return error = "--chunk wants K/N with 1 <= K <= N, not '" + value + "'", false;
    // Without --frames the range is a single frame, and cutting that up would have no meaning.
    if (!o.sequence) return error = "--chunk needs --frames", false;
    long long first = 0, last = 0;
    chunkOfRange(o.firstFrame, o.lastFrame, index, count, first, last);
    // More pieces than frames leaves some empty: 3 frames cut into 5 pieces fill at most 3. An
    // empty piece is reported here rather than passed on as a reversed range.
    if (last < first)
        return error = "--chunk " + value + " holds no frame of --frames (fewer frames than pieces)", false;
    // Narrows the range in place, so later code sees the piece as if --frames had named it.
    o.firstFrame = static_cast<int>(first), o.lastFrame = static_cast<int>(last);
    return true;
}

}  // namespace

const std::span<const OptionEntry> kGrainOptions{kOptions};

std::string grainFramePath(const GrainOptions& o, const std::string& pattern, int frame) {
    // Outside a sequence the name is taken literally, so a single image may have "%d" in its name.
    return o.sequence && isFramePattern(pattern) ? expandFramePattern(pattern, frame) : pattern;
}

bool readGrainOptions(const CommandLine& line, GrainOptions& o, std::string& error) {
    std::string chunk;
    for (const auto& [flag, value] : line.options) {
        // Held back because the range it cuts may come later on the command line.
        if (flag == "--chunk") chunk = value;
        else if (!takeOption(flag, value, o, error)) return false;
    }
    // An empty text means --chunk was not given, since splitCommandLine refuses empty values.
    if (!chunk.empty() && !applyChunk(chunk, o, error)) return false;
    // Listing stops here, before the file checks, so input and output are not filled in.
    if (o.listSettings) {
        if (!line.files.empty()) return error = "--list-settings takes no image files", false;
        return true;
    }
    if (line.files.size() != 2) return error = "give one input and one output file (see --help)", false;
    o.input = line.files[0], o.output = line.files[1];
    plughost::ImageFormat format;
    // Called for its answer alone; the format is dropped. An unusable output name is thus refused
    // before any frame is processed.
    if (!plughost::imageFormatForName(o.output, format))
        return error = o.output + ": unknown image format (use .png, .tga, .bmp, .jpg or - for standard output)", false;
    // Both names need the field: without it in the output, every frame would be written to the
    // same file.
    if (o.sequence && (!isFramePattern(o.input) || !isFramePattern(o.output)))
        return error = "with --frames, both file names need one %d or %0Nd field", false;
    return true;
}
