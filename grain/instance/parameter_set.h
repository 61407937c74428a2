// The filter's fourteen parameter controls, created in the order the panel
// lists them and the parameter block saves them.
#pragma once

#include <span>

struct GrainFilter;

// What the table tells of a parameter beyond its saved value, for a host's
// listing: the saved name, the panel's label, the default, and the range the
// panel enforces on a typed entry (a bound that is not clamped is open).
struct ParameterFacts {
    enum class Kind { Choice, Number, Percent, CheckBox } kind;
    const char* name;
    const char* label;
    double value;  // the default; check boxes: 1 on, 0 off
    double minimum, maximum;
    bool clampMinimum, clampMaximum;
};

// Every row of the parameter table, in its order.
std::span<const ParameterFacts> parameterFacts();

// The choices of APPLY the panel lists, and the one more it loads and saves (degrain).
inline constexpr int kApplyChoices = 6;

// Creates every control on the filter's panel and stores it in the filter.
// False when any cannot be made (the controls made so far stay on the panel).
bool createParameterControls(GrainFilter& filter);
