// Where a panel window opens: centred on the host's main window, kept 3
// pixels from the screen's left and top edges and then inside its right and
// bottom edges (which wins on a screen too small for both).
#pragma once

#include <cstdint>

struct WindowPlace {
    int16_t x, y;
};

struct PlacementInput {
    int left, top, right, bottom;   // the host main window's screen rectangle
    int width, height;              // the panel's size
    int screenWidth, screenHeight;  // the display's resolution
};

WindowPlace panelWindowPlace(const PlacementInput& in);
