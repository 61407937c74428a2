// A memory device context over a 32-bit top-down bitmap, for reading back
// what the drawing code put there, and the pictures tests compare: rows of
// characters, one a pixel, each character standing for a colour.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "grain/controls/panel_colour.h"

using Picture = std::vector<std::string>;

// Which character stands for which colour; a colour not listed reads as '?'.
using Legend = std::vector<std::pair<char, PanelColour>>;

class DrawingCanvas {
public:
    // Every pixel starts in the colour of `blank`.
    DrawingCanvas(int width, int height, PanelColour blank);
    ~DrawingCanvas();
    DrawingCanvas(const DrawingCanvas&) = delete;
    DrawingCanvas& operator=(const DrawingCanvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    PanelColour pixel(int x, int y) const;
    void setPixel(int x, int y, PanelColour colour);
    // The rectangle (x, y)-(x + w, y + h) as characters of the legend.
    Picture picture(int x, int y, int w, int h, const Legend& legend) const;
    Picture picture(const Legend& legend) const { return picture(0, 0, width_, height_, legend); }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    uint32_t* bits_;
};

bool sameColour(PanelColour a, PanelColour b);
