// The filter's fourteen parameter controls, created in the order the panel
// lists them and the parameter block saves them. The parameter table is the
// one place their names, labels, positions, defaults, ranges and ghosting
// rules are given.
#pragma once

#include <cstdint>
#include <span>

struct GrainFilter;
struct PanelButton;
struct PanelNumber;

enum class ParameterKind { Choice, Number, Percent, CheckBox };

struct ParameterRange {
    double minimum, maximum;
    bool clampMinimum, clampMaximum;
};

// The apply modes in which a control is ghosted, one bit a mode.
using ApplyModeSet = uint8_t;
constexpr ApplyModeSet applyModeBit(int mode) { return static_cast<ApplyModeSet>(1u << mode); }

// One row of the parameter table; the fields a kind does not use stay zero.
struct ParameterRow {
    ParameterKind kind;
    const char* name;
    const char* label;
    int16_t x, y;
    double value;  // choices: the selection; check boxes: 1 on, 0 off
    ParameterRange entry, drag;
    double dragStep;
    uint8_t format, decimals;
    PanelNumber* GrainFilter::*number;
    PanelButton* GrainFilter::*button;
    ApplyModeSet ghostedIn;  // the apply modes that ghost the control
    bool needsClip;          // ghosted too while the clipping switch is off
};

// The rows in panel and saved order.
std::span<const ParameterRow> parameterTable();

// One apply mode: its choice on the panel (null for degrain, which only a
// loaded block selects) and a few words of what it does, for help texts.
struct ApplyModeRow {
    const char* choiceLabel;
    const char* summary;
};

// Every apply mode, in selection order.
std::span<const ApplyModeRow> applyModeTable();

// The apply mode's choices on the panel, in selection order.
std::span<const char* const> applyChoiceLabels();

// Creates every control on the filter's panel and stores it in the filter.
// False when any cannot be made (the controls made so far stay on the panel).
bool createParameterControls(GrainFilter& filter);
