// The bevelled frame in its four styles, with square or rounded corners.
#include "grain/window/drawing/line_drawing.h"
#include "grain/window/drawing/panel_drawing.h"

namespace {

// Indexes into the colour set, not pens, so the table below can be a compile-time constant.
struct BevelPens {
    size_t first;   // top and left edges
    size_t second;  // bottom and right edges
};

// Indexed by BevelStyle. Sunken swaps the raised pair, which moves the light edge to the bottom
// right; the ghosted pairs have less contrast.
constexpr BevelPens kBevelPens[4] = {
    {penOf({148, 148, 148}), penOf({49, 49, 49})},
    {penOf({49, 49, 49}), penOf({148, 148, 148})},
    {penOf({110, 110, 110}), penOf({79, 79, 79})},
    {penOf({79, 79, 79}), penOf({110, 110, 110})},
};

constexpr PanelColour kCorner{98, 98, 98};

void squareFrame(HDC dc, HPEN first, HPEN second, int l, int t, int r, int b) {
    SelectObject(dc, first);
    drawLine(dc, l + 1, t, r, t);
    drawLine(dc, l, t + 1, r - 1, t + 1);
    drawLine(dc, l, t + 2, l, b);
    drawLine(dc, l + 1, t + 2, l + 1, b - 1);
    SelectObject(dc, second);
    drawLine(dc, l + 2, b - 1, r + 1, b - 1);
    drawLine(dc, l + 1, b, r, b);
    drawLine(dc, r - 1, t + 2, r - 1, b + 1);
    drawLine(dc, r, t + 1, r, b);
    // Drawn last, over the lines: the four outer corners and the two inner pixels where the light
    // and dark edges meet become neutral.
    for (POINT p : {POINT{l, t}, POINT{r, t}, POINT{l, b}, POINT{r, b}, POINT{r - 1, t + 1}, POINT{l + 1, b - 1}})
        drawPixel(dc, p.x, p.y, kCorner);
}

void roundedFrame(HDC dc, HPEN first, HPEN second, int l, int t, int r, int b) {
    SelectObject(dc, first);
    drawPolyline(dc, {{l, b - 2},
                      {l, t + 2},
                      {l + 2, t},
                      {r - 2, t},
                      {r - 2, t + 2},
                      {r - 1, t + 1},
                      {l + 1, t + 1},
                      {l + 2, t + 2},
                      {l + 1, t + 2},
                      {l + 1, b - 1}});
    SelectObject(dc, second);
    drawPolyline(dc, {{r, t + 2},
                      {r, b - 2},
                      {r - 2, b},
                      {l + 2, b},
                      {l + 2, b - 2},
                      {l + 1, b - 1},
                      {r - 1, b - 1},
                      {r - 2, b - 2},
                      {r - 1, b - 2},
                      {r - 1, t + 1}});
}

}  // namespace

void drawBevelFrame(const PanelDrawing& d, int left, int top, int right, int bottom, uint8_t style, uint8_t rounded) {
    const BevelPens& pens = kBevelPens[style <= kBevelSunkenGhosted ? style : uint8_t{kBevelRaised}];
    HPEN first = panelPen(d.colours, pens.first), second = panelPen(d.colours, pens.second);
    if (rounded) roundedFrame(d.dc, first, second, left, top, right - 1, bottom - 1);
    else squareFrame(d.dc, first, second, left, top, right - 1, bottom - 1);
}
