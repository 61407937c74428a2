// A groove across the panel: the separators under the title and above the
// button row.
#pragma once

#include <cstdint>

#include "grain/controls/plugin_panel.h"

struct PanelSeparator {
    ControlCommon common;
    uint16_t length;  // the groove's middle row is the body's y
};

// A separator 200 long, owned, not saved. Null when memory is exhausted.
PanelSeparator* createSeparator(const char* name, int16_t x, int16_t y, PluginPanel* panel);
