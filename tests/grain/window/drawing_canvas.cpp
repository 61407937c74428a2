/*
 * Lets GDI draw into a 32-bit bitmap in memory and reads the same pixels through a direct pointer,
 * so exact colours can be compared. The constructor selects the bitmap into a device context of
 * its own, and the destructor undoes this in reverse. Pictures are built from single pixel reads.
 */
#include "tests/grain/window/drawing_canvas.h"

#include <gtest/gtest.h>

DrawingCanvas::DrawingCanvas(int width, int height, PanelColour blank) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so row y starts at y * width_.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_TRUE(dc_ && bitmap_) << "no memory canvas";
    bits_ = static_cast<uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) setPixel(x, y, blank);
}

DrawingCanvas::~DrawingCanvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

PanelColour DrawingCanvas::pixel(int x, int y) const {
    // GDI may batch its drawing; the flush completes it before the memory is touched.
    GdiFlush();
    // Stored as 0x00RRGGBB: {1, 2, 3} is 0x00010203.
    const uint32_t p = bits_[y * width_ + x];
    return PanelColour{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
}

void DrawingCanvas::setPixel(int x, int y, PanelColour c) {
    GdiFlush();
    bits_[y * width_ + x] = uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
}

Picture DrawingCanvas::picture(int x0, int y0, int w, int h, const Legend& legend) const {
    Picture rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) {
            char symbol = '?';
            for (const auto& [c, colour] : legend)
                if (sameColour(colour, pixel(x, y))) {
                    symbol = c;
                    break;
                }
            row += symbol;
        }
        rows.push_back(row);
    }
    return rows;
}

bool sameColour(PanelColour a, PanelColour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
