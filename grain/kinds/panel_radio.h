// A choice among labelled options. While laid out it shows each choice with
// an auxiliary check-box-like button that reports clicks back to it.
#pragma once

#include <cstdint>

#include "grain/controls/panel_colour.h"
#include "grain/controls/plugin_panel.h"

struct PanelButton;

inline constexpr int kRadioSlots = 24;
inline constexpr int kRadioMostChoices = 23;  // what lay-out lets take effect
inline constexpr size_t kChoiceLabelSize = 64;

// The radio's selected colour is kept in 16-bit fields; their low bytes count.
struct WideColour {
    uint16_t red, green, blue;
};

struct PanelRadio {
    ControlCommon common;
    uint16_t choiceCount;  // how many choices are shown
    uint16_t selection;    // from 0; a loaded selection is not limited until lay-out
    PanelColour unselectedColour;
    WideColour selectedColour;
    uint16_t rowSpacing;  // pixels between successive choices
    char choiceLabels[kRadioSlots][kChoiceLabelSize];
    uint8_t choiceGhosted[kRadioSlots];
    PanelButton* choiceButtons[kRadioSlots];  // present only while laid out
};

// A saved radio without choices, selection 0. Null when memory is exhausted.
PanelRadio* createRadio(const char* name, int16_t x, int16_t y, PluginPanel* panel);
