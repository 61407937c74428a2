/*
 * Makes and deletes the panel font.
 */
#include "grain/window/drawing/panel_font.h"

HFONT createPanelFont() {
    HFONT font = CreateFontA(15, 6, 0, 0, 600, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void deletePanelFont(HFONT font) {
    // The stock font is recognised by its handle, so the fallback from createPanelFont is left
    // alone.
    if (font && font != GetStockObject(SYSTEM_FONT)) DeleteObject(font);
}
