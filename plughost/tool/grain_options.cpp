#include "plughost/tool/grain_options.h"

#include <climits>

#include "plughost/images/frame_pattern.h"
#include "plughost/images/image_files.h"
#include "plughost/tool/max_pixels_option.h"
#include "plughost/tool/option_values.h"
#include "plughost/tool/sequence_names.h"
#include "plughost/tool/value_problems.h"

namespace {

constexpr OptionEntry kOptions[] = {
    {"--settings", "FILE", "loads a settings file (the panel's, or the same lines in plain text)"},
    {"--preset", "NAME", "loads a shipped preset by name (see --list-presets); not with --settings"},
    {"--list-presets", "", "lists the shipped presets and the folder they are in, then stops"},
    {"--set", "NAME=VALUE", "changes one setting (see --list-settings); names and YES/NO in any case"},
    {"--list-settings", "", "lists every setting with its range, default and value, then stops"},
    {"--write-settings", "FILE", "saves the settings after the run (plain text lines when FILE ends in .txt)"},
    {"--frame", "N", "the frame number, of a single image too (grain follows it with ANIMATE)"},
    {"--frames", "A-B", "a sequence (or N, one frame): IN and OUT hold a %d, %04d or #### field"},
    {"--chunk", "K/N", "of a sequence, only the K-th of N contiguous pieces of the range"},
    {"--seed", "N", "adds N to the frame numbers the module is told: other grain for a shot"},
    {"--resume", "", "skips the frames whose output is already complete (a re-run after a stop)"},
    {"--region", "X0,Y0,X1,Y1", "the render region, inclusive, clipped to the image"},
    {"--flags", "GREY_IMAGE", "the surface flag buffer, for APPLY 2 and 3"},
    {"--fps", "F", "frames per second of the scene (30; a ratio such as 24000/1001 too)"},
    {"--reference-height", "H", "SCALE is meant at H rows and scaled to each frame's height (off)"},
    {"--quality", "Q", "JPEG quality, 1 to 100 (90)"},
    {"--module", "PATH", "the grain module file (the one beside the tool)"},
    kMaxPixelsOption,
    {"-q", "", "quiet: no status lines and no bar (warnings and errors still)"},
    {"--quiet", "", "the same as -q"},
};

// Options that cannot be given together: the first of a pair names the second.
constexpr std::array<std::array<std::string_view, 2>, 4> kExclusive{{
    {"--frame", "--frames"},
    {"--preset", "--settings"},
    {"--list-presets", "--list-settings"},
    {"--frame", "--chunk"},
}};

std::string wants(const std::string& flag, const std::string& what, const std::string& problem) {
    return flag + " wants " + what + ": " + problem;
}

bool takeNumber(const std::string& flag, const std::string& value, long long low, long long high, int& number,
                std::string& error) {
    if (std::string problem = wholeNumberProblem(value, low, high); !problem.empty())
        return error = wants(flag, "a whole number from " + std::to_string(low) + " to " + std::to_string(high),
                             problem),
               false;
    return parseInt32(value, number);
}

bool takeOption(const std::string& flag, const std::string& value, GrainOptions& o, std::string& error) {
    if (flag == "--settings") o.settingsPath = value;
    else if (flag == "--preset") o.presetName = value;
    else if (flag == "--list-presets") o.listPresets = true;
    else if (flag == "--write-settings") o.writeSettingsPath = value;
    else if (flag == "--flags") o.flagsPath = value;
    else if (flag == "--module") o.module = value;
    else if (flag == "--set") o.sets.push_back(value);
    else if (flag == "--list-settings") o.listSettings = true;
    else if (flag == "-q" || flag == "--quiet") o.quiet = true;
    else if (flag == "--resume") o.resume = true;
    else if (flag == "--frame") {
        if (!takeNumber(flag, value, INT_MIN, INT_MAX, o.firstFrame, error)) return false;
        o.lastFrame = o.firstFrame;
        o.frameGiven = true;
    } else if (flag == "--frames") {
        if (std::string problem = frameRangeProblem(value); !problem.empty())
            return error = wants(flag, "A-B with A <= B (or N), whole numbers in the 32-bit range", problem), false;
        parseFrameRange(value, o.firstFrame, o.lastFrame);
        o.sequence = o.frameGiven = true;
    } else if (flag == "--chunk") {
        if (std::string problem = chunkProblem(value); !problem.empty())
            return error = wants(flag, "K/N with 1 <= K <= N", problem), false;
        parseChunk(value, o.chunkIndex, o.chunkCount);
    } else if (flag == "--seed") {
        return takeNumber(flag, value, INT_MIN, INT_MAX, o.frameOffset, error);
    } else if (flag == "--region") {
        if (std::string problem = regionProblem(value); !problem.empty())
            return error = wants(flag, "X0,Y0,X1,Y1, four whole numbers in the 32-bit range", problem), false;
        parseRegion(value, o.region);
        o.regionGiven = true;
    } else if (flag == "--fps") {
        if (std::string problem = frameRateProblem(value); !problem.empty())
            return error = wants(flag, "a number above 0 or a ratio such as 24000/1001", problem), false;
        parseFrameRate(value, o.framesPerSecond);
    } else if (flag == "--reference-height") {
        if (!parseInt32(value, o.referenceHeight) || o.referenceHeight < 1)
            return error = "--reference-height wants a whole number of rows above 0, not '" + value + "'", false;
    } else if (flag == "--max-pixels") {
        return readMaxPixels(value, o.maxPixels, error);
    } else if (flag == "--quality") {
        o.qualityGiven = true;
        return takeNumber(flag, value, 1, 100, o.quality, error);
    }
    return true;
}

bool given(const CommandLine& line, std::string_view flag) {
    for (const auto& option : line.options)
        if (option.first == flag) return true;
    return false;
}

bool checkExclusive(const CommandLine& line, std::string& error) {
    for (const auto& [one, other] : kExclusive)
        if (given(line, one) && given(line, other))
            return error = std::string(one) + " and " + std::string(other) + " cannot be given together", false;
    return true;
}

}  // namespace

const std::span<const OptionEntry> kGrainOptions{kOptions};

std::string grainFramePath(const GrainOptions& o, const std::string& pattern, int frame) {
    return o.sequence && isFramePattern(pattern) ? expandFramePattern(pattern, frame) : pattern;
}

bool applyChunkAndOffset(GrainOptions& o, std::string& error) {
    if (o.chunkCount > 0) {
        long long first = 0, last = 0;
        chunkOfRange(o.firstFrame, o.lastFrame, o.chunkIndex, o.chunkCount, first, last);
        o.emptyChunk = last < first;
        if (!o.emptyChunk) o.firstFrame = static_cast<int>(first), o.lastFrame = static_cast<int>(last);
    }
    const long long toldFirst = static_cast<long long>(o.firstFrame) + o.frameOffset;
    const long long toldLast = static_cast<long long>(o.lastFrame) + o.frameOffset;
    if (toldFirst < INT_MIN || toldLast > INT_MAX)
        return error = "--seed " + std::to_string(o.frameOffset) + " takes frame " +
                       std::to_string(toldFirst < INT_MIN ? toldFirst : toldLast) +
                       " past the 32-bit range of frame numbers",
               false;
    return true;
}

bool readGrainOptions(const CommandLine& line, GrainOptions& o, std::string& error) {
    for (const auto& [flag, value] : line.options)
        if (!takeOption(flag, value, o, error)) return false;
    if (!checkExclusive(line, error)) return false;
    if (o.listSettings || o.listPresets) {
        if (!line.files.empty())
            return error = std::string(o.listPresets ? "--list-presets" : "--list-settings") + " takes no image files",
                   false;
        return true;
    }
    if (line.files.size() != 2) return error = "give one input and one output file (see --help)", false;
    o.input = line.files[0], o.output = line.files[1];
    plughost::ImageFormat format;
    if (!plughost::imageFormatForName(o.output, format))
        return error = o.output + ": unknown image format (use .png, .tga, .bmp, .jpg or - for standard output)", false;
    if (o.sequence) return useSequenceNames(o, error) && applyChunkAndOffset(o, error);
    if (o.chunkCount > 0 && !mayBeSequence(o.input)) return error = kChunkNeedsASequence, false;
    return o.chunkCount > 0 || applyChunkAndOffset(o, error);
}
