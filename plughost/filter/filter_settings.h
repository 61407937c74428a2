// Settings handed to the grain filter as parameter blocks, the way a scene
// or a parameter file would: the host never reaches into an instance. The
// controls and their kinds are learnt from a block the module saved, so the
// host keeps no list of its own.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/image_filter.h"

namespace plughost {

enum class SettingKind { Number, CheckBox, Choice };

// One control of a saved block: "BEGIN NUM|BUTTON|RADIO NAME" and the value
// its VALUE, CHECKED or SELECTION line holds.
struct FilterControl {
    std::string name;
    SettingKind kind = SettingKind::Number;
    std::string value;
};

// The controls of a parameter block's lines, in their order; lines of no
// control are passed over.
std::vector<FilterControl> blockControls(const std::vector<std::string>& lines);

// The controls of an instance as its save writes them.
std::vector<FilterControl> savedControls(const ImageFilterHandler& handler, void* instance);

// One "NAME=VALUE": a number, YES/NO for a check box, a choice index for APPLY.
struct FilterSetting {
    std::string name;
    std::string value;
    SettingKind kind = SettingKind::Number;
};

// False with a reason when the value is not of its kind's form: YES or NO
// for a check box, a whole number for a choice, a number otherwise.
bool checkSettingForm(const FilterSetting& setting, std::string& error);

// Parses "NAME=VALUE" against the controls; false with a reason for a
// malformed text or a name none of them has.
bool parseFilterSetting(const std::string& text, std::span<const FilterControl> controls, FilterSetting& setting,
                        std::string& error);

// A parameter block (lines closed by zero bytes, even length) setting only
// the given controls; the others keep their values when it is loaded.
std::string filterSettingsBlock(const std::vector<FilterSetting>& settings);

// The lines of a block as the host's line-wise load state hands them over.
std::vector<std::string> blockLines(const std::string& block);

}  // namespace plughost
