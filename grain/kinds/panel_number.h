// A numeric parameter: a double base value with what it takes to show it,
// edit it by typing or dragging, animate it and save it.
#pragma once

#include <cstdint>

#include "grain/kinds/animation_mode.h"
#include "grain/controls/panel_colour.h"
#include "grain/controls/plugin_panel.h"

inline constexpr size_t kNumberLabelSize = 64;
inline constexpr size_t kNumberReferenceSize = 128;

enum NumberFormat : uint8_t {
    kFormatFixed = 0,  // the number's decimals
    kFormatWhole = 1,  // rounded to a whole number
    kFormatOneDecimal = 2,
    kFormatPercent = 3,  // the value times 100, with a percent sign
};

// A window procedure as the platform hands it out, kept only to be called
// again by the window side.
using SavedProcedure = void (*)();

// Runtime state of editing in the panel window; cleared by reset.
struct NumberEditing {
    uint16_t dragButtonLeft, dragButtonTop;
    uint16_t fieldLeft, fieldTop;
    uint8_t dragging;
    ControlCommon* label;  // the auxiliary text shown left of the field
    int32_t lastCursorX;
    uint16_t dragButtonId;
    uint16_t fieldId;
    void* fieldWindow;
    void* dragButtonWindow;
    void* fieldBrush;
    SavedProcedure fieldProcedure;
    SavedProcedure dragButtonProcedure;
    int32_t savedCursorX, savedCursorY;
};

inline constexpr uint16_t kNumberFieldIdAfterReset = 30111;

struct PanelNumber {
    ControlCommon common;
    double value;                                // the base value: what is edited and saved
    double currentValue;                         // the value at the time last set; the processing reads it
    double dragStep;                             // change per pixel of horizontal drag
    double entryMinimum, entryMaximum;           // bounds of typed values, when clamped
    double dragMinimum, dragMaximum;             // bounds while dragging, when clamped
    double linearRate;                           // data of LINEAR
    double randomLow, randomHigh;                // data of RANDOM
    char label[kNumberLabelSize];                // empty: no label
    char firstReference[kNumberReferenceSize];   // item of XPOS to SEPARATION
    char secondReference[kNumberReferenceSize];  // second item of SEPARATION
    uint16_t fieldWidth, fieldHeight;
    int32_t randomSeed;
    uint8_t decimals;       // of kFormatFixed
    uint8_t animationMode;  // AnimationMode
    uint8_t displayFormat;  // NumberFormat
    uint8_t dragButtonShown;
    uint8_t clampEntryMinimum, clampEntryMaximum;
    uint8_t clampDragMinimum, clampDragMaximum;
    PanelColour labelColour;
    NumberEditing editing;
};

// A number in tab group 1 with the plain defaults: value 0.5, drag step
// 0.05, entry range 0 to 100 unclamped, drag range 0 to 100 clamped, three
// decimals, FIXED, label = the name. Null when memory is exhausted.
PanelNumber* createNumber(const char* name, int16_t x, int16_t y, PluginPanel* panel);

// createNumber shown as a percentage: value 0.5, drag range 0 to 1.0, drag
// step 0.005, entry clamping off.
PanelNumber* createPercentNumber(const char* name, int16_t x, int16_t y, PluginPanel* panel);

// Every number of the panel takes its value as its current value. The time
// is accepted for the processing's sake; no animation mode enters the result.
void setPanelTime(PluginPanel* panel, double time);

inline constexpr size_t kNumberTextSize = 31;  // at most 30 characters
struct NumberText {
    char text[kNumberTextSize];
};

// The value as the panel shows it, by display format, two blanks first.
NumberText numberValueText(const PanelNumber& number);
