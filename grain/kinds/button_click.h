// What a click does to a button, apart from drawing it.
#pragma once

#include "grain/controls/mouse_point.h"
#include "grain/kinds/panel_button.h"

// The click area takes its right and bottom edge in: a click one pixel right
// of the face still counts.
inline bool clickAreaHolds(const ClickArea& area, MousePoint point) {
    return area.left <= point.x && point.x <= area.left + area.width && area.top <= point.y &&
           point.y <= area.top + area.height;
}

// Flips the highlighted bit, and for a check box (no caption) the checked
// bit with it, so that its amber face and its mark come and go together.
inline void toggleButtonState(PanelButton& button) {
    uint8_t bits = kButtonHighlighted;
    if (button.caption[0] == '\0') bits = static_cast<uint8_t>(bits | kButtonChecked);
    button.state = static_cast<uint8_t>(button.state ^ bits);
}
