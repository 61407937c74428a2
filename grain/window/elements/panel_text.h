// A line of text anchored at the body's x and y: the panel's title and the
// side labels of buttons and numbers.
#pragma once

#include <cstdint>

#include "grain/controls/panel_colour.h"
#include "grain/controls/plugin_panel.h"

inline constexpr size_t kPanelTextLength = 512;

enum TextAlignment : uint8_t {
    kAlignStart = 0,  // the anchor is the left (top) edge
    kAlignCentre = 1,
    kAlignEnd = 2,  // the anchor is the right (bottom) edge
};

struct PanelText {
    ControlCommon common;
    char text[kPanelTextLength];
    PanelColour textColour;
    uint8_t horizontal;  // TextAlignment
    uint8_t vertical;    // TextAlignment
    uint8_t shadowMode;  // of the shadow text primitive
    PanelColour shadowColour;
    uint16_t length;  // found at lay-out
    uint16_t textX, textY;
    void* font;  // its own, made at lay-out
};

// Black text showing the name, centred on the anchor horizontally, hanging
// from it vertically, no shadow; owned, not saved. Null when memory is
// exhausted.
PanelText* createText(const char* name, int16_t x, int16_t y, PluginPanel* panel);

// Where text of the measured size goes for the anchor and alignments, and the
// rectangle it covers (one more pixel each way when drawn ghosted or with a
// shadow). Kept apart from the measuring so it can be checked for any size.
struct TextPlacement {
    int32_t x, y;
    int32_t left, top, right, bottom;
};
TextPlacement placeText(const PanelText& text, int32_t width, int32_t height);
