// The font every caption and label of the panel is drawn in: "Arial", 15
// pixels high, semi-bold.
#pragma once

#include <windows.h>

// The panel font, or the stock system font when the platform cannot make it.
HFONT createPanelFont();

// Deletes a font from createPanelFont (not selected anywhere); the stock
// font and null are left alone.
void deletePanelFont(HFONT font);
