// The filter's settings as a user sees them: --list-settings and the check
// of a --set value, from the module's saved block (names, kinds, values) and
// its parameter table (labels, defaults, the ranges the panel enforces).
#pragma once

#include <string>
#include <vector>

#include "plughost/filter/filter_settings.h"

// False with a reason naming the setting when the panel would not take the
// value as typed: a number outside its range, APPLY outside 0 to 5.
bool checkSettingValue(const plughost::FilterSetting& setting, std::string& error);

// A warning for a number the panel takes as typed although it lies beyond
// the panel's range at an open end (SCALE above 100); empty when none.
std::string settingValueWarning(const plughost::FilterSetting& setting);

// One line a setting: name, kind, range, default, current value, label.
std::string settingListText(const std::vector<plughost::FilterControl>& defaults,
                            const std::vector<plughost::FilterControl>& current);

void printSettingList(const std::vector<plughost::FilterControl>& defaults,
                      const std::vector<plughost::FilterControl>& current);
