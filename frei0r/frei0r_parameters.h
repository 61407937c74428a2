// The plug-in's parameters in frei0r's terms, in the order hosts list them
// (ffmpeg takes them by position): the settings file or preset, what
// decides a picture's frame number, the reference height, then every
// setting of the filter from its parameter table. Numbers are doubles from 0 to
// 1 mapped onto each setting's range, check boxes frei0r booleans.
#pragma once

#include <string>
#include <vector>

#include "plughost/embedded/embedded_filter.h"
#include "plughost/embedded/frame_number.h"

namespace speckora_frei0r {

enum class TimeUnit { Automatic, Seconds, Milliseconds, Count };

// What a host set, as it handed it over (numbers kept in 0 to 1).
struct ParameterValues {
    std::string settings;
    std::vector<double> settingValues;  // one a filter setting, in table order
    double referenceHeight = 0;
    std::string framesPerSecond = "25", firstFrame = "1", timeUnit = "auto";
};

struct ParameterInfo {
    const char* name;
    int type;  // F0R_PARAM_*
    const char* explanation;
};

int parameterCount();
// Null for an index out of range.
const ParameterInfo* parameterInfo(int index);

// Every parameter at its default.
ParameterValues defaultValues();

// Stores what a host hands over for parameter `index` (a double, or a
// char* for a string); a number outside 0 to 1 is taken at the nearer end
// and a number that is none at the default, with a warning.
void setParameter(ParameterValues& values, int index, const void* param, std::string& warning);
// Writes parameter `index` for the host: a double, or a char* that stays
// valid until the parameter is set again.
void getParameter(const ParameterValues& values, int index, void* param);

// The settings the values give the filter: the file or preset, and each
// setting that is not at its default (one at its default keeps what the
// file gives it).
plughost::EmbeddedSettings embeddedSettings(const ParameterValues& values);

// The clip's frame rate and first frame number; a text that is not one
// gives the default, with a warning.
plughost::FrameClock frameClock(const ParameterValues& values, std::string& warning);
TimeUnit timeUnit(const ParameterValues& values, std::string& warning);

}  // namespace speckora_frei0r
