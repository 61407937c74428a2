/*
 * Turns NAME=VALUE texts into a parameter block for the filter, and reads controls back out of a
 * block the filter saved. savedControls has the handler save into memory, blockLines cuts the
 * bytes at the zeros, and blockControls picks out names, kinds and values. parseFilterSetting
 * takes a setting's kind from such controls before checkSettingForm judges its value, and
 * filterSettingsBlock writes settings by that kind without checking them again. No state is kept
 * between calls.
 */
#include "plughost/filter/filter_settings.h"

#include <array>
#include <string_view>

#include "plughost/services/memory_states.h"
#include "plughost/services/printable_text.h"

namespace plughost {

namespace {

struct KindWords {
    std::string_view begin;  // "BEGIN NUM " and so on
    std::string_view valueWord;
    SettingKind kind;
};

constexpr std::array kKindWords{
    KindWords{"BEGIN NUM ", "VALUE ", SettingKind::Number},
    KindWords{"BEGIN BUTTON ", "CHECKED ", SettingKind::CheckBox},
    KindWords{"BEGIN RADIO ", "SELECTION ", SettingKind::Choice},
};

std::string_view trimmed(std::string_view line) {
    size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

const FilterControl* findControl(std::span<const FilterControl> controls, const std::string& name) {
    for (const FilterControl& control : controls)
        if (control.name == name) return &control;
    return nullptr;
}

// stoi and stod throw when no number starts the text or it is out of range, and stop quietly at
// the first character they cannot use. The length test catches the second case: "1.5" as an
// integer uses 1 of 3 characters and fails.
bool isNumber(const std::string& text, bool integer) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        if (integer) (void)std::stoi(text, &used);
        else (void)std::stod(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

void addLine(std::string& block, const std::string& line) {
    block += line;
    block += '\0';
}

void addSubBlock(std::string& block, const FilterSetting& setting) {
    const std::string& n = setting.name;
    switch (setting.kind) {
        case SettingKind::Number:
            addLine(block, "  BEGIN NUM " + n);
            addLine(block, "  VALUE " + setting.value);
            addLine(block, "  END NUM " + n);
            break;
        case SettingKind::CheckBox:
            addLine(block, "  BEGIN BUTTON " + n);
            addLine(block, "   CHECKED " + setting.value);
            addLine(block, "   HIGHLIGHTED " + setting.value);
            addLine(block, "  END BUTTON " + n);
            break;
        case SettingKind::Choice:
            addLine(block, "  BEGIN RADIO " + n);
            addLine(block, "   SELECTION " + setting.value);
            addLine(block, "  END RADIO " + n);
            break;
    }
}

}  // namespace

std::vector<FilterControl> blockControls(const std::vector<std::string>& lines) {
    std::vector<FilterControl> controls;
    // The kind of the control whose value line is awaited; null outside a control, so stray value
    // lines are ignored.
    const KindWords* open = nullptr;
    for (const std::string& whole : lines) {
        std::string_view line = trimmed(whole);
        if (line.starts_with("END ")) open = nullptr;
        for (const KindWords& words : kKindWords) {
            if (!line.starts_with(words.begin) || line.size() == words.begin.size()) continue;
            controls.push_back({std::string(line.substr(words.begin.size())), words.kind, {}});
            open = &words;
        }
        // Only the open kind's own word counts: a CHECKED line inside a NUM control is passed
        // over. A second matching line overwrites the first.
        if (open && line.starts_with(open->valueWord) && !controls.empty()) {
            std::string_view value = line.substr(open->valueWord.size());
            // For a blank value find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an
            // empty value.
            value = value.substr(0, value.find_last_not_of(" \t\r") + 1);  // what a line-end editor leaves
            controls.back().value = std::string(value);
        }
    }
    return controls;
}

std::vector<FilterControl> savedControls(const ImageFilterHandler& handler, void* instance) {
    MemorySaveState saver(kStateBinary);
    handler.save(instance, saver.state());
    return blockControls(blockLines(saver.bytes()));
}

bool parseFilterSetting(const std::string& text, std::span<const FilterControl> controls, FilterSetting& setting,
                        std::string& error) {
    // Split at the first '=', so A=B=C gives name A and value B=C.
    size_t equals = text.find('=');
    if (equals == std::string::npos) return error = "'" + text + "' is not NAME=VALUE", false;
    setting.name = text.substr(0, equals);
    setting.value = text.substr(equals + 1);
    const FilterControl* control = findControl(controls, setting.name);
    if (!control) return error = "the filter has no setting " + setting.name, false;
    setting.kind = control->kind;
    return checkSettingForm(setting, error);
}

bool checkSettingForm(const FilterSetting& setting, std::string& error) {
    const SettingKind kind = setting.kind;
    bool valid = kind == SettingKind::CheckBox ? (setting.value == "YES" || setting.value == "NO")
                                               : isNumber(setting.value, kind == SettingKind::Choice);
    if (valid) return true;
    const char* wanted = kind == SettingKind::CheckBox ? "YES or NO"
                         : kind == SettingKind::Choice ? "a choice number"
                                                       : "a number";
    return error = printableText(setting.name) + " takes " + wanted + ", not '" + printableText(setting.value) + "'",
           false;
}

std::string filterSettingsBlock(const std::vector<FilterSetting>& settings) {
    std::string block;
    addLine(block, "BEGIN KESTOVAN_PLUGIN Speckora");
    addLine(block, "VERSION 1.000000");
    for (const FilterSetting& setting : settings) addSubBlock(block, setting);
    const std::string end = "END KESTOVAN_PLUGIN Speckora";
    if ((block.size() + end.size() + 1) % 2 != 0) block += '\0';
    addLine(block, end);
    return block;
}

std::vector<std::string> blockLines(const std::string& block) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find('\0', start);
        // A last line without its zero is still taken, while a closing zero at the very end adds
        // no empty line.
        if (end == std::string::npos) end = block.size();
        lines.push_back(block.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace plughost
