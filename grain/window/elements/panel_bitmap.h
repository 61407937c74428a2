// A picture shown at its own size: the panel's title image.
#pragma once

#include <cstdint>

#include "grain/controls/plugin_panel.h"

struct PanelBitmap {
    ControlCommon common;
    PanelImage* image;   // borrowed; none by default
    PanelImage* second;  // stays empty
};

// A bitmap element without a picture, owned, not saved. Null when memory is
// exhausted.
PanelBitmap* createBitmap(const char* name, int16_t x, int16_t y, PluginPanel* panel);
