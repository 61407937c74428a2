// Any bytes as the grain verb's arguments, one a line: the first line as an
// image file pattern expanded for frames anywhere in the 32-bit range; the
// others as the verb's command line, split and read into its options, and
// each also as an option's value (a number, a frame range, a chunk, a
// region) and as the text of a `--set NAME=VALUE`. Whatever the tool takes as a
// setting becomes the block it hands the filter, and that block must load.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/block_check.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/images/frame_pattern.h"
#include "plughost/tool/command_line.h"
#include "plughost/tool/grain_options.h"
#include "plughost/tool/grain_setting_list.h"
#include "plughost/tool/option_values.h"

namespace {

void expandEverywhere(const std::string& pattern) {
    const bool isPattern = isFramePattern(pattern);
    for (int frame : {0, 7, -1, INT_MIN, INT_MAX}) {
        const std::string name = expandFramePattern(pattern, frame);
        if (!isPattern && name != pattern) std::abort();
        // The digits stand in the name, after the sign and any zeros of the field's width.
        const std::string digits = std::to_string(std::llabs(static_cast<long long>(frame)));
        if (isPattern && name.find(digits) == std::string::npos) std::abort();
    }
}

std::vector<std::string> lines(const uint8_t* data, size_t size) {
    std::vector<std::string> out;
    std::string all(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        out.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// One argument as every kind of option value: what parses is in range.
void readAsValues(const std::string& text) {
    int number = 0, first = 0, last = 0, index = 0, count = 0;
    double real = 0;
    std::array<int, 4> region{};
    (void)parseInt32(text, number);
    (void)parseRegion(text, region);
    if (parseFiniteNumber(text, real) && !std::isfinite(real)) std::abort();
    const bool range = parseFrameRange(text, first, last);
    if (range && last < first) std::abort();
    if (!parseChunk(text, index, count)) return;
    if (index < 1 || index > count) std::abort();
    if (!range) first = INT_MIN, last = INT_MAX;
    // The piece lies in the range, and the pieces of a few meet end to end.
    long long pieceFirst = 0, pieceLast = 0;
    chunkOfRange(first, last, index, count, pieceFirst, pieceLast);
    if (pieceFirst < first || pieceLast > last || pieceLast < pieceFirst - 1) std::abort();
    if (count > 64) return;
    long long next = first;
    for (int k = 1; k <= count; ++k) {
        chunkOfRange(first, last, k, count, pieceFirst, pieceLast);
        if (pieceFirst != next) std::abort();
        next = pieceLast + 1;
    }
    if (next != static_cast<long long>(last) + 1) std::abort();
}

// The arguments as the verb's command line: options that read are sound.
void readAsCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    GrainOptions options;
    std::string error;
    if (!splitCommandLine(args, kGrainOptions, line, error)) {
        if (error.empty()) std::abort();
        return;
    }
    if (!readGrainOptions(line, options, error)) {
        if (error.empty()) std::abort();
        return;
    }
    if (options.lastFrame < options.firstFrame || !std::isfinite(options.framesPerSecond) ||
        !(options.framesPerSecond > 0))
        std::abort();
}

// The filter's controls as the tool learns them, from a block the module saved.
const std::vector<plughost::FilterControl>& controls() {
    static const std::vector<plughost::FilterControl> learnt = plughost::blockControls(
        plughost::blockLines(block_fuzz::savedBlock(block_fuzz::instances().pristine)));
    return learnt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = lines(data, size);
    expandEverywhere(args[0]);
    readAsCommandLine(std::vector<std::string>(args.begin() + 1, args.end()));
    std::vector<plughost::FilterSetting> sets;
    for (size_t i = 1; i < args.size(); ++i) {
        readAsValues(args[i]);
        plughost::FilterSetting setting;
        std::string warning, error;
        if (readSetting(args[i], controls(), setting, warning, error)) sets.push_back(setting);
        else if (error.empty()) std::abort();
    }
    const std::string block = plughost::filterSettingsBlock(sets);
    if (block.size() % 2 != 0) std::abort();
    plughost::MemoryLoadState reader(plughost::blockLines(block));
    block_fuzz::resetWork();
    if (loadParameterBlock(block_fuzz::instances().work, reader.state(), &block_fuzz::kQuietMessages)) std::abort();
    return 0;
}
