/*
 * Checks the filter's settings and lays them out as a table, joining two sources by name: the
 * controls found in a saved block and the rows of the parameter table. A value beyond an end the
 * panel clamps is an error, while one beyond an open end only earns a warning. Single settings and
 * whole settings files go through the same two checks, so both obey the same rules. Names without
 * a table row have no range to check and pass.
 */
#include "plughost/services/printable_text.h"
#include "plughost/tool/grain_setting_list.h"

#include <cstdio>
#include <string_view>

#include "grain/instance/parameter_set.h"
#include "plughost/tool/option_values.h"

namespace {

// The apply modes: the panel's choices, and degrain, which only a loaded block selects.
int applyModes() { return static_cast<int>(applyModeTable().size()); }

// The modes by what they do, neighbours that do the same as one span:
// "0-3 grain where, 4 off, 5 degrain".
std::string applyModeHelp() {
    std::span<const ApplyModeRow> modes = applyModeTable();
    std::string text;
    // Each round takes the longest run of neighbours with equal summaries, compared by text and
    // not by pointer. If rows 0 to 3 share one, `last` stops at 3, "0-3" is written and the next
    // round starts at 4.
    for (size_t first = 0; first < modes.size();) {
        size_t last = first;
        while (last + 1 < modes.size() && std::string_view(modes[last + 1].summary) == modes[first].summary) ++last;
        if (!text.empty()) text.append(", ");
        text.append(std::to_string(first));
        if (last > first) text.append("-").append(std::to_string(last));
        text.append(" ").append(modes[first].summary);
        first = last + 1;
    }
    return text;
}

// A linear search by exact name. Callers must handle nullptr, which means the table has no such
// parameter.
const ParameterRow* findFacts(std::string_view name) {
    for (const ParameterRow& row : parameterTable())
        if (name == row.name) return &row;
    return nullptr;
}

// %g keeps six significant digits, so 0.500000 gives "0.5" but 1234567 gives "1.23457e+06". That
// suits messages and the list; values handed on to the filter go through numberText instead.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rangeText(const ParameterRow& row) {
    switch (row.kind) {
        case ParameterKind::Choice: return "0 to " + std::to_string(applyModes() - 1);
        case ParameterKind::CheckBox: return "YES or NO";
        default: break;
    }
    const ParameterRange& entry = row.entry;
    // An end that is not clamped is left out, as values beyond it are accepted. A minimum of 0
    // with an open maximum reads "from 0"; with both ends clamped and a maximum of 100 it reads "0
    // to 100".
    if (!entry.clampMaximum) return "from " + number(entry.minimum);
    if (!entry.clampMinimum) return "up to " + number(entry.maximum);
    return number(entry.minimum) + " to " + number(entry.maximum);
}

const char* kindText(plughost::SettingKind kind) {
    switch (kind) {
        case plughost::SettingKind::Number: return "number";
        case plughost::SettingKind::CheckBox: return "check";
        case plughost::SettingKind::Choice: return "choice";
    }
    return "";
}

// Saved numbers carry six decimals; the list shows them as typed.
std::string shown(const plughost::FilterControl& control) {
    // "0.500000" is shown as "0.5". Text that does not parse as a finite number, and the value of
    // any other kind, is shown unchanged.
    double value = 0;
    if (control.kind == plughost::SettingKind::Number && parseFiniteNumber(control.value, value)) return number(value);
    return control.value;
}

// Choice and percent rows get a text of their own in place of the table's label; a control without
// a row gets an empty one.
std::string labelOf(const ParameterRow* row) {
    if (!row) return "";
    if (row->kind == ParameterKind::Choice) return applyModeHelp();
    if (row->kind == ParameterKind::Percent) return "proportional part of the variation above";
    return row->label;
}

}  // namespace

// Check boxes pass here because their spelling is a matter of form: both callers in this file run
// the form check or the parser first.
bool checkSettingValue(const plughost::FilterSetting& setting, std::string& error) {
    const ParameterRow* facts = findFacts(setting.name);
    if (!facts || setting.kind == plughost::SettingKind::CheckBox) return true;
    double value = 0;
    if (!parseFiniteNumber(setting.value, value))
        return error = setting.name + " takes a finite number, not '" + plughost::printableText(setting.value) + "'",
               false;
    if (setting.kind == plughost::SettingKind::Choice) {
        // The limit follows the mode table, so a mode added there is accepted without a change
        // here. With six modes, 5 passes and 6 is refused.
        if (value < 0 || value > applyModes() - 1)
            return error = setting.name + " takes 0 to " + std::to_string(applyModes() - 1) + ", not " + setting.value,
                   false;
        return true;
    }
    const ParameterRange& entry = facts->entry;
    // Only clamped ends refuse a value. With an open maximum of 100, 150 passes here and is left
    // to settingValueWarning.
    if ((entry.clampMinimum && value < entry.minimum) || (entry.clampMaximum && value > entry.maximum))
        return error = setting.name + " takes " + rangeText(*facts) + ", not " + setting.value, false;
    return true;
}

std::string settingValueWarning(const plughost::FilterSetting& setting) {
    const ParameterRow* facts = findFacts(setting.name);
    double value = 0;
    // A value that does not parse gives no warning, since checkSettingValue already reports it as
    // an error.
    if (!facts || setting.kind != plughost::SettingKind::Number || !parseFiniteNumber(setting.value, value)) return "";
    const ParameterRange& entry = facts->entry;
    // These conditions mirror the ones in checkSettingValue with the clamp flags reversed, so a
    // number out of range yields either an error or a warning, not both.
    const bool below = !entry.clampMinimum && value < entry.minimum;
    const bool above = !entry.clampMaximum && value > entry.maximum;
    if (!below && !above) return "";
    return setting.name + " " + setting.value + " is " + (above ? "above " : "below ") +
           number(above ? entry.maximum : entry.minimum) + ", the end of the panel's range; it is used as given";
}

bool readSetting(const std::string& text, std::span<const plughost::FilterControl> controls,
                 plughost::FilterSetting& setting, std::string& warning, std::string& error) {
    if (!plughost::parseFilterSetting(text, controls, setting, error) || !checkSettingValue(setting, error))
        return false;
    // Taken before the value is rewritten below, so the warning quotes the number as the user
    // typed it.
    warning = settingValueWarning(setting);
    double value = 0;
    if (setting.kind != plughost::SettingKind::CheckBox && parseFiniteNumber(setting.value, value))
        setting.value = numberText(value);
    return true;
}

bool checkFileSettings(const std::vector<std::string>& lines, std::vector<std::string>& warnings, std::string& error) {
    for (const plughost::FilterControl& control : plughost::blockControls(lines)) {
        if (!findFacts(control.name)) continue;  // not one of the filter's: the module passes it over
        // The form check comes first, so the range check sees a well-formed value. Warnings
        // gathered before a fault stay in the list.
        const plughost::FilterSetting setting{control.name, control.value, control.kind};
        if (!plughost::checkSettingForm(setting, error) || !checkSettingValue(setting, error)) return false;
        if (std::string warning = settingValueWarning(setting); !warning.empty()) warnings.push_back(warning);
    }
    return true;
}

std::string settingListText(const std::vector<plughost::FilterControl>& defaults,
                            const std::vector<plughost::FilterControl>& current) {
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "%-11s %-7s %-12s %-8s %-8s %s\n", "NAME", "KIND", "RANGE", "DEFAULT", "VALUE",
                  "LABEL");
    text += line;
    // Defaults are matched by position, not by name, so both lists must hold the controls in the
    // same order. Where `defaults` is shorter, the column stays empty.
    for (size_t i = 0; i < current.size(); ++i) {
        const plughost::FilterControl& control = current[i];
        const ParameterRow* facts = findFacts(control.name);
        std::string fallback = i < defaults.size() ? shown(defaults[i]) : "";
        // The column widths repeat those of the heading line and must change with them. The
        // temporary strings behind the c_str() calls live until this call ends.
        std::snprintf(line, sizeof line, "%-11s %-7s %-12s %-8s %-8s %s\n", control.name.c_str(),
                      kindText(control.kind), facts ? rangeText(*facts).c_str() : "", fallback.c_str(),
                      shown(control).c_str(), labelOf(facts).c_str());
        text += line;
    }
    return text;
}

void printSettingList(const std::vector<plughost::FilterControl>& defaults,
                      const std::vector<plughost::FilterControl>& current) {
    std::fputs(settingListText(defaults, current).c_str(), stdout);
}
