#include "plughost/services/printable_text.h"
#include "plughost/tool/grain_setting_list.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "grain/instance/parameter_set.h"
#include "plughost/tool/option_values.h"

namespace {

const ParameterFacts* findFacts(std::string_view name) {
    for (const ParameterFacts& facts : parameterFacts())
        if (name == facts.name) return &facts;
    return nullptr;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rangeText(const ParameterFacts& facts) {
    switch (facts.kind) {
        case ParameterFacts::Kind::Choice: return "0 to " + std::to_string(kApplyChoices - 1);
        case ParameterFacts::Kind::CheckBox: return "YES or NO";
        default: break;
    }
    std::string low = facts.clampMinimum ? number(facts.minimum) : "any";
    std::string high = facts.clampMaximum ? number(facts.maximum) : "any";
    if (!facts.clampMaximum) return "from " + low;
    if (!facts.clampMinimum) return "up to " + high;
    return low + " to " + high;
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
    double value = 0;
    if (control.kind == plughost::SettingKind::Number && parseFiniteNumber(control.value, value)) return number(value);
    return control.value;
}

std::string labelOf(const ParameterFacts* facts, const std::string& name) {
    if (!facts) return "";
    if (name == "APPLY") return "0-3 grain where, 4 off, 5 degrain";
    if (std::strcmp(facts->label, "+") == 0) return "proportional part of the variation above";
    return facts->label;
}

}  // namespace

bool checkSettingValue(const plughost::FilterSetting& setting, std::string& error) {
    const ParameterFacts* facts = findFacts(setting.name);
    if (!facts || setting.kind == plughost::SettingKind::CheckBox) return true;
    double value = 0;
    if (!parseFiniteNumber(setting.value, value))
        return error = setting.name + " takes a finite number, not '" + plughost::printableText(setting.value) + "'", false;
    if (setting.kind == plughost::SettingKind::Choice) {
        if (value < 0 || value > kApplyChoices - 1)
            return error = setting.name + " takes 0 to " + std::to_string(kApplyChoices - 1) + ", not " +
                           setting.value,
                   false;
        return true;
    }
    if ((facts->clampMinimum && value < facts->minimum) || (facts->clampMaximum && value > facts->maximum))
        return error = setting.name + " takes " + rangeText(*facts) + ", not " + setting.value, false;
    return true;
}

std::string settingValueWarning(const plughost::FilterSetting& setting) {
    const ParameterFacts* facts = findFacts(setting.name);
    double value = 0;
    if (!facts || setting.kind != plughost::SettingKind::Number || !parseFiniteNumber(setting.value, value)) return "";
    const bool below = !facts->clampMinimum && value < facts->minimum;
    const bool above = !facts->clampMaximum && value > facts->maximum;
    if (!below && !above) return "";
    return setting.name + " " + setting.value + " is " + (above ? "above " : "below ") +
           number(above ? facts->maximum : facts->minimum) + ", the end of the panel's range; it is used as given";
}

std::string settingListText(const std::vector<plughost::FilterControl>& defaults,
                            const std::vector<plughost::FilterControl>& current) {
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "%-11s %-7s %-12s %-8s %-8s %s\n", "NAME", "KIND", "RANGE", "DEFAULT", "VALUE",
                  "LABEL");
    text += line;
    for (size_t i = 0; i < current.size(); ++i) {
        const plughost::FilterControl& control = current[i];
        const ParameterFacts* facts = findFacts(control.name);
        std::string fallback = i < defaults.size() ? shown(defaults[i]) : "";
        std::snprintf(line, sizeof line, "%-11s %-7s %-12s %-8s %-8s %s\n", control.name.c_str(),
                      kindText(control.kind), facts ? rangeText(*facts).c_str() : "", fallback.c_str(),
                      shown(control).c_str(), labelOf(facts, control.name).c_str());
        text += line;
    }
    return text;
}

void printSettingList(const std::vector<plughost::FilterControl>& defaults,
                      const std::vector<plughost::FilterControl>& current) {
    std::fputs(settingListText(defaults, current).c_str(), stdout);
}
