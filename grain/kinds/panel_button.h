// A push button, which only reports clicks, or a check box, which holds an
// on/off setting and is saved. An empty caption makes the face a check box.
#pragma once

#include <cstdint>

#include "grain/controls/panel_colour.h"
#include "grain/controls/plugin_panel.h"

inline constexpr size_t kButtonTextSize = 64;

// Bits of a button's state byte; the face is drawn from them.
enum ButtonState : uint8_t {
    kButtonHighlighted = 1,
    kButtonChecked = 2,
    kButtonOn = kButtonHighlighted | kButtonChecked,  // a check box that was clicked on
};

// Left, top, width and height of the area that accepts clicks.
struct ClickArea {
    int32_t left, top, width, height;
};

struct PanelButton {
    ControlCommon common;
    uint16_t width, height;         // the face
    char caption[kButtonTextSize];  // empty: a check box
    char sideLabelText[kButtonTextSize];
    uint8_t state;           // ButtonState bits
    uint8_t sideLabelShown;  // made when the button is laid out
    uint8_t labelClickable;  // a click on the side label counts
    int16_t toggles;         // a click flips the state
    PanelColour sideLabelColour;
    ClickArea clickArea;       // computed at lay-out
    ControlCommon* sideLabel;  // the auxiliary text, while laid out
};

// A push button 80 x 18 with the name as caption; owned, not saved, no
// callbacks. Null when memory is exhausted.
PanelButton* createPushButton(const char* name, int16_t x, int16_t y, PluginPanel* panel);

// A saved check box 22 x 18, off, with the name as its clickable side label;
// a click toggles it.
PanelButton* createCheckBox(const char* name, int16_t x, int16_t y, PluginPanel* panel);
