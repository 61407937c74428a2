/*
 * Formats a module's settings tables as aligned text columns, choosing the tables by the module's
 * base name without loading the module. The tables are compiled in from the modules' own headers,
 * so a row added to one of them appears here without further work, whereas a new module needs its
 * own branch in motionSettingListText. Each row passes through appendRows, which turns numbers,
 * ranges and labels into text.
 */
#include "plughost/tool/motion_setting_list.h"

#include <cstdio>
#include <filesystem>
#include <span>
#include <string_view>

#include "motion/pendulon/pendulon_settings.h"
#include "motion/rotaval/rotaval_settings.h"
#include "motion/trailmate/trailmate_settings.h"

namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Equal limits in a table row mean that it has no range, hence "any".
std::string rangeText(double minimum, double maximum) {
    return minimum == maximum ? "any" : number(minimum) + " to " + number(maximum);
}

// The label as the panel shows it, without the spaces that place it; the
// panels' labels are Latin-1 (the degree sign), the listing UTF-8.
std::string shownLabel(std::string_view label) {
    size_t first = label.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    label = label.substr(first, label.find_last_not_of(' ') - first + 1);
    std::string text;
    for (unsigned char c : label) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // Latin-1 codes equal the Unicode code points, so two bytes are enough for those from
            // 0x80 up: the degree sign 0xB0 becomes 0xC2 0xB0.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Works for any record and value type because it reads just the fields the rows have in common.
// The column widths must stay the same as in the header line of motionSettingListText.
template <class Record, class Value>
void appendRows(std::string& text, std::span<const SettingRow<Record, Value>> rows, const char* scope) {
    char line[256];
    for (const SettingRow<Record, Value>& row : rows) {
        std::snprintf(line, sizeof line, "%-11s %-13s %-8s %-12s %s\n", row.name, scope, number(row.value).c_str(),
                      rangeText(row.minimum, row.maximum).c_str(), shownLabel(row.label).c_str());
        text += line;
    }
}

}  // namespace

bool motionSettingListText(const std::string& module, std::string& text) {
    // Folder and extension are dropped, so "out/rotaval.p" and "rotaval" both select rotaval. The
    // comparison is case-sensitive.
    const std::string name = std::filesystem::path(module).stem().string();
    char header[128];
    std::snprintf(header, sizeof header, "%-11s %-13s %-8s %-12s %s\n", "NAME", "FOR", "DEFAULT", "RANGE", "LABEL");
    text = header;
    if (name == "pendulon") {
        appendRows<WaveChannel, double>(text, kWaveSettings, "each channel");
        appendRows<PendulonInstance, double>(text, kTimeSettings, "the item");
    } else if (name == "rotaval") {
        appendRows<RotavalInstance, float>(text, kRotavalSettings, "the item");
    } else if (name == "trailmate") {
        appendRows<TrailmateInstance, float>(text, kDelaySettings, "the item");
        appendRows<TrailmateInstance, float[kChannelCount]>(text, kChannelSettings, "each channel");
    } else {
        // The header is already in text at this point; clearing it leaves the caller with nothing
        // half-built.
        text.clear();
        return false;
    }
    text += "Defaults in the module's own units (seconds, radians, fractions); ranges as the panel offers them.\n";
    return true;
}
