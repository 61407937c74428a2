// Building a panel's controls with the host's panel toolkit. One description
// record serves every control: each add sets the words its kind lists and
// leaves the others as the previous controls left them, as the toolkit's
// callers expect. After the first control that cannot be created, every
// further add returns null without asking the toolkit, and `failed` tells.
#pragma once

#include <cstdint>

#include "host/panel_services.h"

struct PanelBuilder {
    PanelServices* services;
    PanelID panel;
    ControlDescription description{};
    bool failed = false;

    // Word 0 only: "FloatControl" (code 3 or 4), "BoolControl", "BoolButtonControl".
    PanelControl* addNumber(const char* label, int typeCode = kTypeNumber);
    PanelControl* addBoolean(const char* typeName, const char* label);
    // Codes, choices; the width word only when one is given.
    PanelControl* addChoice(const char* label, const char* const* choices);
    PanelControl* addChoice(const char* label, const char* const* choices, int width);
    PanelControl* addText(const char* label, const char* const* lines);
    PanelControl* addSlider(const char* label, int width, int minimum, int maximum);
    // 16, the global lookup, 5, then `zeros` zero words.
    PanelControl* addItemList(const char* label, GlobalFunc global, int zeros);
    // "CanvasControl" or "ButtonControl": 19, width, height.
    PanelControl* addArea(const char* typeName, const char* label, int width, int height);

    // Sets word 0 and adds; the further words are the caller's.
    PanelControl* add(const char* typeName, int typeCode, const char* label);
};

// The item kind the item lists are made with.
inline constexpr int kItemListKind = 5;
