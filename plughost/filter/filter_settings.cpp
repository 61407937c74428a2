#include "plughost/filter/filter_settings.h"

#include <array>
#include <string_view>

namespace plughost {

namespace {

enum class ControlKind { Number, CheckBox, Choice };

struct ControlName {
    std::string_view name;
    ControlKind kind;
};

constexpr std::array kControls{
    ControlName{"APPLY", ControlKind::Choice},      ControlName{"SCALE", ControlKind::Number},
    ControlName{"ANIMATE", ControlKind::CheckBox},  ControlName{"R_CONST", ControlKind::Number},
    ControlName{"R_PROP", ControlKind::Number},     ControlName{"G_CONST", ControlKind::Number},
    ControlName{"G_PROP", ControlKind::Number},     ControlName{"B_CONST", ControlKind::Number},
    ControlName{"B_PROP", ControlKind::Number},     ControlName{"W_CONST", ControlKind::Number},
    ControlName{"W_PROP", ControlKind::Number},     ControlName{"CLIP", ControlKind::CheckBox},
    ControlName{"CLIP_SOFT", ControlKind::Number},  ControlName{"CLIP_LEVEL", ControlKind::Number},
};

const ControlName* findControl(const std::string& name) {
    for (const ControlName& control : kControls)
        if (control.name == name) return &control;
    return nullptr;
}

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

void addSubBlock(std::string& block, const FilterSetting& setting, ControlKind kind) {
    const std::string& n = setting.name;
    switch (kind) {
        case ControlKind::Number:
            addLine(block, "  BEGIN NUM " + n);
            addLine(block, "  VALUE " + setting.value);
            addLine(block, "  END NUM " + n);
            break;
        case ControlKind::CheckBox:
            addLine(block, "  BEGIN BUTTON " + n);
            addLine(block, "   CHECKED " + setting.value);
            addLine(block, "   HIGHLIGHTED " + setting.value);
            addLine(block, "  END BUTTON " + n);
            break;
        case ControlKind::Choice:
            addLine(block, "  BEGIN RADIO " + n);
            addLine(block, "   SELECTION " + setting.value);
            addLine(block, "  END RADIO " + n);
            break;
    }
}

}  // namespace

bool parseFilterSetting(const std::string& text, FilterSetting& setting, std::string& error) {
    size_t equals = text.find('=');
    if (equals == std::string::npos) return error = "'" + text + "' is not NAME=VALUE", false;
    setting.name = text.substr(0, equals);
    setting.value = text.substr(equals + 1);
    const ControlName* control = findControl(setting.name);
    if (!control) return error = "the filter has no setting " + setting.name, false;
    bool valid = control->kind == ControlKind::CheckBox ? (setting.value == "YES" || setting.value == "NO")
                                                        : isNumber(setting.value, control->kind == ControlKind::Choice);
    if (!valid) {
        const char* wanted = control->kind == ControlKind::CheckBox ? "YES or NO"
                             : control->kind == ControlKind::Choice ? "a choice number"
                                                                    : "a number";
        return error = setting.name + " takes " + wanted + ", not '" + setting.value + "'", false;
    }
    return true;
}

std::string filterSettingsBlock(const std::vector<FilterSetting>& settings) {
    std::string block;
    addLine(block, "BEGIN KESTOVAN_PLUGIN Speckora");
    addLine(block, "VERSION 1.000000");
    for (const FilterSetting& setting : settings) addSubBlock(block, setting, findControl(setting.name)->kind);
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
        if (end == std::string::npos) end = block.size();
        lines.push_back(block.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace plughost
