// A bevelled frame: the one round the whole panel window.
#pragma once

#include <cstdint>

#include "grain/controls/plugin_panel.h"

struct PanelInset {
    ControlCommon common;
    uint16_t width, height;
    int16_t sunken;  // its low byte is added to the frame style
    int16_t rounded;
};

// A sunken, rounded 128 x 128 frame, owned, not saved. Null when memory is
// exhausted.
PanelInset* createInset(const char* name, int16_t x, int16_t y, PluginPanel* panel);

// The bevel style the frame is drawn in: 2 when ghosted, plus the sunken byte.
inline uint8_t insetStyle(const PanelInset& inset) {
    return static_cast<uint8_t>((inset.common.ghosted ? 2 : 0) + static_cast<uint8_t>(inset.sunken));
}
