/*
 * Paints the frame round a number's edit field and its drag button, and picks the field's text
 * colour. The look is worked out at each call from the ghosted, read-only and dragging state, and
 * nothing is stored. Callers therefore have to draw again after changing that state.
 */
#include "grain/window/numbers/number_drawing.h"

#include <windows.h>

#include "grain/kinds/number_entry.h"
#include "grain/window/drawing/panel_drawing.h"

namespace {

constexpr int kDragButtonWidth = 20;
constexpr int kDragButtonHeight = 17;

// A filled triangle with its tip at the middle corner.
void drawTriangle(HDC dc, POINT a, POINT tip, POINT b) {
    const POINT corners[3] = {a, tip, b};
    Polygon(dc, corners, 3);
}

}  // namespace

void drawFieldFrame(PluginPanel& panel, const PanelNumber& number) {
    const int x = number.common.x;
    const int y = number.common.y;
    const uint8_t style = number.common.ghosted ? kBevelSunkenGhosted : kBevelSunken;
    // A 50 x 14 field at 30, 40 gets a frame from 28, 38 to 82, 56.
    drawBevelFrame(panelDrawing(panel), x - 2, y - 2, x + number.fieldWidth + 2, y + number.fieldHeight + 2, style, 0);
}

void drawDragButton(PluginPanel& panel, const PanelNumber& number) {
    const PanelDrawing d = panelDrawing(panel);
    const NumberEditing& e = number.editing;
    const bool readOnly = numberReadOnly(number);
    uint8_t state = 0;
    if (readOnly) state |= kFaceGhosted;
    if (e.dragging) state |= kFaceHighlighted;
    // The face has no caption; the triangles drawn afterwards, on top of it, take its place.
    drawButtonFace(d, e.dragButtonLeft, e.dragButtonTop, kDragButtonWidth, kDragButtonHeight, nullptr, state);

    HPEN pen = readOnly ? panelPen(d.colours, penOf({79, 79, 79})) : panelPen(d.colours, penOf({0, 0, 0}));
    HBRUSH brush = readOnly ? panelBrush(d.colours, brushOf({76, 76, 76})) : panelBrush(d.colours, brushOf({0, 0, 0}));
    SelectObject(d.dc, pen);
    SelectObject(d.dc, brush);
    // With the button at 100, 50 these are 111 and 58. The right triangle spans x 111 to 114, the
    // left one 105 to 108, and both span rows 55 to 61, which centres the pair on the face.
    const int cx = e.dragButtonLeft + 11;
    const int cy = e.dragButtonTop + 8;
    drawTriangle(d.dc, POINT{cx, cy - 3}, POINT{cx + 3, cy}, POINT{cx, cy + 3});
    drawTriangle(d.dc, POINT{cx - 3, cy - 3}, POINT{cx - 6, cy}, POINT{cx - 3, cy + 3});
}

PanelColour fieldTextColour(const PanelNumber& number) {
    // Tested first, so the dragging colour wins over the read-only one.
    if (number.editing.dragging) return PanelColour{247, 227, 115};
    if (numberReadOnly(number)) return PanelColour{120, 120, 120};
    return PanelColour{214, 214, 214};
}
