// Settings handed to the grain filter as parameter blocks, the way a scene
// or a parameter file would: the host never reaches into an instance.
#pragma once

#include <string>
#include <vector>

namespace plughost {

// One "NAME=VALUE": a number, YES/NO for a check box, a choice index for APPLY.
struct FilterSetting {
    std::string name;
    std::string value;
};

// Parses "NAME=VALUE"; false with a reason for a malformed text or a name
// the filter does not have.
bool parseFilterSetting(const std::string& text, FilterSetting& setting, std::string& error);

// A parameter block (lines closed by zero bytes, even length) setting only
// the given controls; the others keep their values when it is loaded.
std::string filterSettingsBlock(const std::vector<FilterSetting>& settings);

// The lines of a block as the host's line-wise load state hands them over.
std::vector<std::string> blockLines(const std::string& block);

}  // namespace plughost
