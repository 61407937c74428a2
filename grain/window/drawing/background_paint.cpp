#include "grain/window/drawing/background_paint.h"

#include <algorithm>

#include "grain/controls/plugin_panel.h"
#include "grain/images/panel_image.h"
#include "grain/window/drawing/image_realization.h"
#include "grain/window/drawing/panel_colour_set.h"

namespace {

// Rows above this are the flat title band when the panel has one.
constexpr int kTitleBandBottom = 19;
// Where the background image's top row lies, with and without a title band.
constexpr int kImageTopBelowBand = 29;
constexpr int kImageTopPlain = 2;

int clampEdge(int edge, int size) { return edge <= 0 ? 0 : std::min(edge, size - 1); }

void flatFill(PluginPanel& panel, HDC dc, int l, int t, int r, int b) {
    RECT area{l, t, r, b};
    FillRect(dc, &area, panelBrush(panel.colours, brushOf({98, 98, 98})));
}

// Every tile of the image that meets (l, t)-(r, b), in image row
// coordinates t and b; each copied to its place y0 rows lower.
void tile(HDC dc, PanelImage* image, int l, int t, int r, int b, int y0) {
    const int iw = image->width, ih = image->height;
    const int c0 = l / iw, c1 = r / iw, r0 = t / ih, r1 = b / ih;
    for (int c = c0; c <= c1; ++c) {
        for (int row = r0; row <= r1; ++row) {
            const int sx = c == c0 ? l - c * iw : 0;
            const int sy = row == r0 ? t - row * ih : 0;
            const int w = (c == c1 ? r - c1 * iw : iw) - sx;
            const int h = (row == r1 ? b - r1 * ih : ih) - sy;
            if (w <= 0 || h <= 0) continue;
            copyPanelImagePart(dc, image, c * iw + sx, row * ih + sy + y0, sx, sy, w, h);
        }
    }
}

}  // namespace

void paintBackground(PluginPanel& panel, int left, int top, int right, int bottom) {
    HDC dc = static_cast<HDC>(panel.windowContext);
    if (!dc) return;
    const int width = panel.width, height = panel.height;
    const int l = clampEdge(left, width), r = clampEdge(right, width);
    int t = clampEdge(top, height), b = clampEdge(bottom, height);
    if (r <= l || b <= t) return;

    PanelImage* image = panel.backgroundImage;
    if (!image || image->width == 0 || image->height == 0) {
        flatFill(panel, dc, l, t, r, b);
        return;
    }
    if (panel.titleBand && t < kTitleBandBottom) {
        flatFill(panel, dc, l, t, r, b);
        if (b <= kTitleBandBottom) return;
        t = kTitleBandBottom;
    }
    if (b > height - 2) {
        if (t >= height - 2) return;
        b = height - 2;
    }
    if (!image->bitmap && !realizePanelImage(dc, image)) return;
    const int y0 = panel.titleBand ? kImageTopBelowBand : kImageTopPlain;
    tile(dc, image, l, t - y0, r, b - y0, y0);
}
