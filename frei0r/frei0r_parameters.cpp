/*
 * Turns the numbers and texts a frei0r host hands over into the embedded filter's settings, a
 * frame clock and a time unit, and describes the parameters to the host. setParameter stores
 * values in the host's own form, numbers in 0 to 1 and texts as given. Texts are interpreted
 * later, by frameClock and timeUnit, so a bad one brings its warning there and not when it is set.
 * Indices below kFirstSetting are the fixed parameters; the rest follow parameterTable() row by
 * row, so the order of that table is also the order hosts see.
 */
#include "frei0r/frei0r_parameters.h"

// frei0r.h declares its functions without C linkage for C++.
extern "C" {
#include <frei0r.h>
}

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "grain/instance/parameter_set.h"

namespace speckora_frei0r {

namespace {

// The reference height is whole pixels from 0 (off) to this.
constexpr double kLargestReferenceHeight = 4320;
constexpr int kApplyModes = 6;  // the panel's five choices and degrain

// The fixed parameters come first: ffmpeg takes parameters by position, and
// a video file's frame rate is what its users need most often after a preset.
enum Fixed { kSettings, kFramesPerSecond, kFirstFrame, kTimeUnit, kReferenceHeight, kFirstSetting };

// A number's natural range: the typed entry's, with SCALE's open end at
// the end of the panel's drag range.
void naturalRange(const ParameterRow& row, double& low, double& high) {
    if (row.kind == ParameterKind::Choice) low = 0, high = kApplyModes - 1;
    else low = row.entry.minimum, high = row.entry.clampMaximum ? row.entry.maximum : row.drag.maximum;
}

// Numbers land on the panel's steps, so a value typed to a few digits in
// 0 to 1 gives the round number meant (0.0202 for SCALE gives 3, not 2.9998).
int decimalsOf(const ParameterRow& row) {
    if (row.kind == ParameterKind::Choice) return 0;
    return row.kind == ParameterKind::Percent ? 4 : row.decimals;
}

// Maps 0 to 1 linearly onto the row's range, then rounds to its decimals. For a choice the range
// is 0 to 5, so 0.8 gives 4; 0.5 gives 2.5, which the default rounding mode takes to the even 2.
double natural(const ParameterRow& row, double v) {
    double low = 0, high = 0;
    naturalRange(row, low, high);
    const double scale = std::pow(10.0, decimalsOf(row));
    return std::nearbyint((low + v * (high - low)) * scale) / scale;
}

// The inverse of natural() without its rounding: choice 4 becomes 0.8. A check box value passes
// through as it is, and any other row needs a range wider than zero.
double unitValue(const ParameterRow& row, double value) {
    if (row.kind == ParameterKind::CheckBox) return value;
    double low = 0, high = 0;
    naturalRange(row, low, high);
    return (value - low) / (high - low);
}

std::string explanationOf(const ParameterRow& row) {
    char text[256];
    double low = 0, high = 0;
    naturalRange(row, low, high);
    const char* label = row.kind == ParameterKind::Choice    ? "Apply: 0-3 grain where, 4 off, 5 degrain"
                        : row.kind == ParameterKind::Percent ? "Proportional part of the variation above"
                                                             : row.label;
    if (row.kind == ParameterKind::CheckBox) return label;
    std::snprintf(text, sizeof text, "%s: %g + value x %g, to %d decimals (default %g)", label, low, high - low,
                  decimalsOf(row), row.value);
    return text;
}

// The rows point into the strings of explanations, so both live together and explanations must not
// change once the rows are built.
struct Table {
    std::vector<std::string> explanations;
    std::vector<ParameterInfo> rows;
};

const Table& table() {
    // Built at the first call and kept for the rest of the program, so the pointers handed to
    // hosts stay valid. Moving the finished table out of the lambda moves no string, because a
    // moved vector hands over its storage.
    static const Table built = [] {
        Table t;
        t.explanations.reserve(parameterTable().size());
        for (const ParameterRow& row : parameterTable()) t.explanations.push_back(explanationOf(row));
        // These five rows must keep the order of Fixed: an index picks the row here and the stored
        // value in setParameter and getParameter.
        t.rows.push_back(
            {"settings", F0R_PARAM_STRING,
             "A parameter file (the panel's Save button, plughost --write-settings) or a preset: "
             "fine-luma, coarse-luma, 16mm, light-degrain. Settings left at their defaults take its values"});
        t.rows.push_back({"fps", F0R_PARAM_STRING, "The clip's frames per second, as 25 or 30000/1001"});
        t.rows.push_back({"first_frame", F0R_PARAM_STRING, "The frame number of the clip's first picture"});
        t.rows.push_back({"time_unit", F0R_PARAM_STRING,
                          "How the host gives the time: auto (milliseconds in ffmpeg, else seconds), seconds, "
                          "milliseconds, or count (frames numbered in the order they come)"});
        t.rows.push_back({"reference_height", F0R_PARAM_DOUBLE,
                          "SCALE is meant at this frame height, 4320 x value in whole pixels (0.25: 1080); "
                          "0: SCALE in pixels of every frame"});
        // All explanations are in place before the first c_str() is taken; growing that vector
        // afterwards could move its strings and leave earlier rows pointing at freed memory.
        for (size_t i = 0; i < parameterTable().size(); ++i) {
            const ParameterRow& row = parameterTable()[i];
            t.rows.push_back({row.name, row.kind == ParameterKind::CheckBox ? F0R_PARAM_BOOL : F0R_PARAM_DOUBLE,
                              t.explanations[i].c_str()});
        }
        return t;
    }();
    return built;
}

std::string numberText(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string settingText(const ParameterRow& row, double v) {
    if (row.kind == ParameterKind::CheckBox) return v >= 0.5 ? "YES" : "NO";
    return numberText(natural(row, v), decimalsOf(row));
}

// Compares after rounding to the row's decimals, because a default sent through unitValue and back
// can differ in its last bits. A table default that has more decimals than its row would never
// compare equal.
bool atDefault(const ParameterRow& row, double v) {
    if (row.kind == ParameterKind::CheckBox) return (v >= 0.5) == (row.value != 0);
    return natural(row, v) == row.value;
}

plughost::SettingKind kindOf(const ParameterRow& row) {
    if (row.kind == ParameterKind::CheckBox) return plughost::SettingKind::CheckBox;
    return row.kind == ParameterKind::Choice ? plughost::SettingKind::Choice : plughost::SettingKind::Number;
}

// A host's number for a parameter shown in 0 to 1.
double checkedUnit(const char* name, double v, double fallback, std::string& warning) {
    char text[160];
    // Tested first because NaN fails every comparison below and would otherwise be taken as 1.
    if (std::isnan(v)) {
        std::snprintf(text, sizeof text, "%s is not a number; its default is used", name);
        return warning = text, fallback;
    }
    if (v >= 0 && v <= 1) return v;
    const double end = v < 0 ? 0 : 1;
    std::snprintf(text, sizeof text, "%s %g is outside frei0r's 0 to 1; %g is used", name, v, end);
    warning = text;
    return end;
}

// The whole text must be the number, so "12x" fails, and the empty check is needed because strtol
// reads an empty text as 0. A number too large for long comes back as the largest long, which the
// range test then refuses. value is written even on failure.
bool wholeNumber(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= low && value <= high;
}

// The finite test refuses "inf" and "nan", which strtod accepts, and numbers too large for a
// double.
bool positiveNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value) && value > 0;
}

// Takes a plain number or a fraction: 30000/1001 gives about 29.97. A second slash fails, since
// the denominator must be a number to its end. fps may hold a refused value after a failure, so
// the caller must set its own.
bool rate(const std::string& text, double& fps) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return positiveNumber(text, fps) && fps <= 1e6;
    double numerator = 0, denominator = 0;
    if (!positiveNumber(text.substr(0, slash), numerator) || !positiveNumber(text.substr(slash + 1), denominator))
        return false;
    fps = numerator / denominator;
    return fps <= 1e6;
}

// The text parameters, by index; null for the others.
std::string ParameterValues::*stringMember(int index) {
    switch (index) {
        case kSettings: return &ParameterValues::settings;
        case kFramesPerSecond: return &ParameterValues::framesPerSecond;
        case kFirstFrame: return &ParameterValues::firstFrame;
        case kTimeUnit: return &ParameterValues::timeUnit;
        default: return nullptr;
    }
}

}  // namespace

int parameterCount() { return static_cast<int>(table().rows.size()); }

const ParameterInfo* parameterInfo(int index) {
    if (index < 0 || index >= parameterCount()) return nullptr;
    return &table().rows[static_cast<size_t>(index)];
}

// Gives settingValues one entry for each table row; setParameter, getParameter and
// embeddedSettings index it by row without checking its size.
ParameterValues defaultValues() {
    ParameterValues values;
    for (const ParameterRow& row : parameterTable()) values.settingValues.push_back(unitValue(row, row.value));
    return values;
}

void setParameter(ParameterValues& values, int index, const void* param, std::string& warning) {
    const ParameterInfo* info = parameterInfo(index);
    if (!info || !param) return;
    // For a text, param points to the host's char pointer and not to the characters. The text is
    // copied, so the host may free its own afterwards, and null is stored as empty.
    if (std::string ParameterValues::*text = stringMember(index)) {
        const char* given = *static_cast<const char* const*>(param);
        values.*text = given ? given : "";
        return;
    }
    const double v = *static_cast<const double*>(param);
    if (index == kReferenceHeight) {
        values.referenceHeight = checkedUnit(info->name, v, 0, warning);
        return;
    }
    // The index check above keeps this inside the table; with five fixed parameters, index 7 is
    // row 2.
    const size_t setting = static_cast<size_t>(index - kFirstSetting);
    const ParameterRow& row = parameterTable()[setting];
    values.settingValues[setting] = checkedUnit(info->name, v, unitValue(row, row.value), warning);
}

void getParameter(const ParameterValues& values, int index, void* param) {
    if (!parameterInfo(index) || !param) return;
    if (std::string ParameterValues::*text = stringMember(index)) {
        *static_cast<const char**>(param) = (values.*text).c_str();
        return;
    }
    *static_cast<double*>(param) = index == kReferenceHeight
                                       ? values.referenceHeight
                                       : values.settingValues[static_cast<size_t>(index - kFirstSetting)];
}

plughost::EmbeddedSettings embeddedSettings(const ParameterValues& values) {
    plughost::EmbeddedSettings settings;
    settings.source = values.settings;
    for (size_t i = 0; i < parameterTable().size(); ++i) {
        const ParameterRow& row = parameterTable()[i];
        const double v = values.settingValues[i];
        // A setting left out here keeps what the file or preset gives it, so a host cannot force a
        // default over a file's different value.
        if (!atDefault(row, v)) settings.sets.push_back({row.name, settingText(row, v), kindOf(row)});
    }
    // Rounding lets a short decimal reach the height meant: 0.1667 x 4320 is 720.14 and gives 720.
    settings.referenceHeight = static_cast<int>(std::nearbyint(values.referenceHeight * kLargestReferenceHeight));
    return settings;
}

plughost::FrameClock frameClock(const ParameterValues& values, std::string& warning) {
    plughost::FrameClock clock;
    long first = 0;
    if (!rate(values.framesPerSecond, clock.framesPerSecond)) {
        warning = "fps '" + values.framesPerSecond + "' is not a frame rate (25, 30000/1001); 25 is used";
        // Needed because rate() may have left a refused number in the clock.
        clock.framesPerSecond = 25;
    }
    if (wholeNumber(values.firstFrame, -1000000000L, 1000000000L, first)) clock.firstFrame = static_cast<int>(first);
    else warning = "first_frame '" + values.firstFrame + "' is not a whole number; 1 is used";
    return clock;
}

TimeUnit timeUnit(const ParameterValues& values, std::string& warning) {
    const std::string& unit = values.timeUnit;
    // An empty text, which is also what a null from the host becomes, counts as auto without a
    // warning. The names must match exactly, so "Seconds" is warned about and taken as auto.
    if (unit == "auto" || unit.empty()) return TimeUnit::Automatic;
    if (unit == "seconds") return TimeUnit::Seconds;
    if (unit == "milliseconds") return TimeUnit::Milliseconds;
    if (unit == "count") return TimeUnit::Count;
    warning = "time_unit '" + unit + "' is none of auto, seconds, milliseconds, count; auto is used";
    return TimeUnit::Automatic;
}

}  // namespace speckora_frei0r
