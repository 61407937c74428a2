// The bevelled button face and the check mark drawn on it.
#include <cstring>

#include "grain/window/drawing/line_drawing.h"
#include "grain/window/drawing/panel_drawing.h"

namespace {

// The colours of one face state. Light and dark appear both as pen index and as colour, because
// lines need a pen while drawPixel takes the colour itself.
struct FaceColours {
    size_t outlinePen;
    size_t faceBrush;
    size_t lightPen;
    PanelColour light;
    size_t darkPen;
    PanelColour dark;
};

constexpr PanelColour kLight{214, 214, 214}, kDark{98, 98, 98};
constexpr PanelColour kAmberLight{247, 227, 115}, kAmberDark{148, 130, 115};
constexpr PanelColour kGhostLight{137, 137, 137};
constexpr PanelColour kDimAmberLight{148, 142, 104}, kDimAmberDark{115, 109, 104};

// Indexed by highlighted + 2 x ghosted.
constexpr FaceColours kFaceColours[4] = {
    {penOf({49, 49, 49}), brushOf({148, 148, 148}), penOf(kLight), kLight, penOf(kDark), kDark},
    {penOf({49, 49, 49}), brushOf({198, 178, 115}), penOf(kAmberLight), kAmberLight, penOf(kAmberDark), kAmberDark},
    {penOf({79, 79, 79}), brushOf({115, 115, 115}), penOf(kGhostLight), kGhostLight, penOf(kDark), kDark},
    {penOf({79, 79, 79}), brushOf({132, 125, 104}), penOf(kDimAmberLight), kDimAmberLight, penOf(kDimAmberDark),
     kDimAmberDark},
};

constexpr PanelColour kCaption{0, 0, 0}, kGhostedCaption{89, 89, 89};

void drawCaption(const PanelDrawing& d, int x, int y, int r, int b, const char* caption, bool ghosted) {
    const PanelColour colour = ghosted ? kGhostedCaption : kCaption;
    const int length = static_cast<int>(std::strlen(caption));
    // Selected before measuring, since the text extent depends on the context's current font.
    SelectObject(d.dc, d.font);
    SetBkMode(d.dc, TRANSPARENT);
    SetTextColor(d.dc, paletteColour(colour));
    SIZE size{};
    GetTextExtentPoint32A(d.dc, caption, length, &size);
    // Half the spare room goes before the text: with x = 10, r = 109 and a caption 39 wide, it
    // starts at 10 + (99 - 39) / 2 = 40. A caption wider than the face sticks out on both sides.
    TextOutA(d.dc, x + (r - x - size.cx) / 2, y + (b - y - size.cy) / 2, caption, length);
}

}  // namespace

void drawButtonFace(const PanelDrawing& d, uint16_t x16, uint16_t y16, uint16_t w, uint16_t h, const char* caption,
                    uint8_t state) {
    const int x = x16, y = y16, r = x + w - 1, b = y + h - 1;
    const bool ghosted = state & kFaceGhosted;
    const FaceColours& c = kFaceColours[(state & kFaceHighlighted ? 1 : 0) + (ghosted ? 2 : 0)];
    HDC dc = d.dc;

    RECT face{x + 3, y + 3, r - 2, b - 2};
    FillRect(dc, &face, panelBrush(d.colours, c.faceBrush));

    SelectObject(dc, panelPen(d.colours, c.outlinePen));
    drawPolyline(
        dc,
        {{x + 3, y}, {r - 3, y}, {r, y + 3}, {r, b - 3}, {r - 3, b}, {x + 3, b}, {x, b - 3}, {x, y + 3}, {x + 3, y}});

    SelectObject(dc, panelPen(d.colours, c.lightPen));
    drawPolyline(dc, {{x + 3, y + 1},
                      {r - 3, y + 1},
                      {r - 3, y + 2},
                      {x + 2, y + 2},
                      {x + 2, b - 2},
                      {x + 1, b - 3},
                      {x + 1, y + 3},
                      {x + 4, y + 3}});
    drawPixel(dc, x + 3, b - 3, c.light);

    SelectObject(dc, panelPen(d.colours, c.darkPen));
    drawPolyline(dc, {{r - 3, b - 1},
                      {x + 3, b - 1},
                      {x + 3, b - 2},
                      {r - 2, b - 2},
                      {r - 2, y + 2},
                      {r - 1, y + 3},
                      {r - 1, b - 3},
                      {r - 4, b - 3}});
    drawPixel(dc, r - 3, y + 3, c.dark);

    if (caption && caption[0]) drawCaption(d, x, y, r, b, caption, ghosted);

    if (state & kFaceChecked) {
        const int cx = x + w / 2, cy = y + h / 2;
        if (ghosted) {
            SelectObject(dc, panelPen(d.colours, penOf({110, 110, 110})));
            drawCheckMark(dc, cx, cy);
            SelectObject(dc, panelPen(d.colours, penOf({79, 79, 79})));
            drawCheckMark(dc, cx - 1, cy - 1);
        } else {
            SelectObject(dc, panelPen(d.colours, penOf({0, 0, 0})));
            drawCheckMark(dc, cx, cy);
        }
    }
}

void drawCheckMark(HDC dc, int cx, int cy) {
    drawPolyline(dc, {{cx - 5, cy + 1},
                      {cx - 2, cy + 4},
                      {cx + 4, cy - 2},
                      {cx + 4, cy - 3},
                      {cx - 2, cy + 3},
                      {cx - 5, cy},
                      {cx - 7, cy}});
}
