// A colour of the panel's artwork, as three bytes.
#pragma once

#include <cstdint>

struct PanelColour {
    uint8_t red, green, blue;
};
