// Lines, polylines and pixels in the primitives' conventions: a line leaves
// out its end point, so a polyline leaves out only its last vertex.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "grain/controls/panel_colour.h"

inline void drawLine(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

inline void drawPolyline(HDC dc, std::initializer_list<POINT> points) {
    const POINT* p = points.begin();
    MoveToEx(dc, p->x, p->y, nullptr);
    for (++p; p != points.end(); ++p) LineTo(dc, p->x, p->y);
}

inline void drawPixel(HDC dc, int x, int y, PanelColour colour) {
    SetPixelV(dc, x, y, PALETTERGB(colour.red, colour.green, colour.blue));
}
