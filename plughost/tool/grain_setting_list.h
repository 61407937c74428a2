// The filter's settings as a user sees them: --list-settings and the check
// of a --set value, from the module's saved block (names, kinds, values) and
// its parameter table (labels, defaults, the ranges the panel enforces).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "plughost/filter/filter_settings.h"

// False with a reason naming the setting when the panel would not take the
// value as typed: a number outside its range, APPLY outside 0 to 5.
bool checkSettingValue(const plughost::FilterSetting& setting, std::string& error);

// A warning for a number the panel takes as typed although it lies beyond
// the panel's range at an open end (SCALE above 100); empty when none.
std::string settingValueWarning(const plughost::FilterSetting& setting);

// One --set NAME=VALUE as the tool takes it: parsed against the controls and
// checked (false with a reason), any warning in `warning`, and a number
// written in its shortest form. A number typed with hundreds of digits
// would make a line longer than the module reads, which it would take cut
// short: "000...05" as 0, below the range just checked.
bool readSetting(const std::string& text, std::span<const plughost::FilterControl> controls,
                 plughost::FilterSetting& setting, std::string& warning, std::string& error);

// Every control the lines of a settings file give, checked as --set checks
// it (the module itself would read a value out of range, a NaN or a
// misspelt YES as something else): false with the first fault, each
// warning added to `warnings`.
bool checkFileSettings(const std::vector<std::string>& lines, std::vector<std::string>& warnings, std::string& error);

// One line a setting: name, kind, range, default, current value, label.
std::string settingListText(const std::vector<plughost::FilterControl>& defaults,
                            const std::vector<plughost::FilterControl>& current);

void printSettingList(const std::vector<plughost::FilterControl>& defaults,
                      const std::vector<plughost::FilterControl>& current);
