// The engraved separator groove.
#include "grain/window/drawing/line_drawing.h"
#include "grain/window/drawing/panel_drawing.h"

void drawGroove(const PanelDrawing& d, uint16_t x0_16, uint16_t x1_16, uint16_t y16) {
    const int x0 = x0_16, x1 = x1_16, y = y16;
    // Dark rows above, the darkest in the middle and light ones below make the groove look cut in.
    SelectObject(d.dc, panelPen(d.colours, penOf({79, 79, 79})));
    // The outer rows are a pixel shorter at each end: for 10 to 20 they cover 11 to 18, the others
    // 10 to 19.
    drawLine(d.dc, x0 + 1, y - 2, x1 - 1, y - 2);
    drawLine(d.dc, x0, y - 1, x1, y - 1);
    SelectObject(d.dc, panelPen(d.colours, penOf({49, 49, 49})));
    drawLine(d.dc, x0, y, x1, y);
    SelectObject(d.dc, panelPen(d.colours, penOf({148, 148, 148})));
    drawLine(d.dc, x0, y + 1, x1, y + 1);
    drawLine(d.dc, x0 + 1, y + 2, x1 - 1, y + 2);
}
