// Any bytes as the grain verb's arguments, one a line: the first line as an
// image file pattern expanded for frames anywhere in the 32-bit range, every
// other line as the text of a `--set NAME=VALUE`. Whatever parses becomes the
// block of settings the tool hands the filter, and that block must load.
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/block_check.h"
#include "plughost/filter/filter_settings.h"
#include "plughost/images/frame_pattern.h"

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

// The filter's controls as the tool learns them, from a block the module saved.
const std::vector<plughost::FilterControl>& controls() {
    static const std::vector<plughost::FilterControl> learnt =
        plughost::blockControls(plughost::blockLines(block_fuzz::savedBlock(block_fuzz::instances().pristine)));
    return learnt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = lines(data, size);
    expandEverywhere(args[0]);
    std::vector<plughost::FilterSetting> sets;
    for (size_t i = 1; i < args.size(); ++i) {
        plughost::FilterSetting setting;
        std::string error;
        if (plughost::parseFilterSetting(args[i], controls(), setting, error)) sets.push_back(setting);
        else if (error.empty()) std::abort();
    }
    const std::string block = plughost::filterSettingsBlock(sets);
    if (block.size() % 2 != 0) std::abort();
    plughost::MemoryLoadState reader(plughost::blockLines(block));
    block_fuzz::resetWork();
    if (loadParameterBlock(block_fuzz::instances().work, reader.state(), &block_fuzz::kQuietMessages))
        std::abort();
    return 0;
}
