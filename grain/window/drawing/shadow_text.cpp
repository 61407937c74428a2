// Text with a drop shadow, raised, plain or engraved.
#include "grain/window/drawing/panel_drawing.h"

namespace {

void textAt(HDC dc, int x, int y, const char* text, int length, PanelColour colour) {
    SetTextColor(dc, paletteColour(colour));
    TextOutA(dc, x, y, text, length);
}

constexpr PanelColour kEngravedLight{110, 110, 110}, kEngravedDark{76, 76, 76};

}  // namespace

void drawShadowText(const PanelDrawing& d, HFONT font, int x, int y, const char* text, int length, uint8_t mode,
                    PanelColour textColour, PanelColour shadowColour, bool ghosted) {
    if (length == 0) return;
    SelectObject(d.dc, font);
    SetBkMode(d.dc, TRANSPARENT);
    if (ghosted) {
        textAt(d.dc, x + 1, y + 1, text, length, kEngravedLight);
        textAt(d.dc, x, y, text, length, kEngravedDark);
    } else if (mode == kTextDropShadow) {
        textAt(d.dc, x + 1, y + 1, text, length, shadowColour);
        textAt(d.dc, x, y, text, length, textColour);
    } else if (mode == kTextRaised) {
        textAt(d.dc, x, y, text, length, shadowColour);
        textAt(d.dc, x + 1, y + 1, text, length, textColour);
    } else {
        textAt(d.dc, x, y, text, length, textColour);
    }
}
