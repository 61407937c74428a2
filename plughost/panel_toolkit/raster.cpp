#include "plughost/panel_toolkit/raster.h"

#include <cstdlib>

#include "plughost/panel_toolkit/bitmap_font.h"

namespace plughost {

RgbImage::RgbImage(int width, int height, Rgb background)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_ * 3) {
    for (size_t i = 0; i < pixels_.size(); i += 3) {
        pixels_[i] = background.red;
        pixels_[i + 1] = background.green;
        pixels_[i + 2] = background.blue;
    }
}

Rgb RgbImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0};
    size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void RgbImage::set(int x, int y, Rgb colour) {
    x += originX_;
    y += originY_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
    pixels_[i] = colour.red;
    pixels_[i + 1] = colour.green;
    pixels_[i + 2] = colour.blue;
}

void RgbImage::fill(const Box& box, Rgb colour) {
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) set(x, y, colour);
}

void RgbImage::frame(const Box& box, Rgb colour) {
    if (box.width <= 0 || box.height <= 0) return;
    int right = box.x + box.width - 1, bottom = box.y + box.height - 1;
    line(box.x, box.y, right, box.y, colour);
    line(box.x, bottom, right, bottom, colour);
    line(box.x, box.y, box.x, bottom, colour);
    line(right, box.y, right, bottom, colour);
}

// Bresenham's line; endpoints far outside are walked but never written.
void RgbImage::line(int x1, int y1, int x2, int y2, Rgb colour) {
    constexpr int kReach = 1 << 14;
    if (std::abs(x1) > kReach || std::abs(x2) > kReach || std::abs(y1) > kReach || std::abs(y2) > kReach) return;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        set(x1, y1, colour);
        if (x1 == x2 && y1 == y2) return;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void RgbImage::text(int x, int y, std::string_view text, Rgb colour) {
    for (unsigned char byte : text) {
        for (int row = 0; row < kGlyphRows; ++row) {
            uint8_t bits = glyphRow(byte, row);
            for (int column = 0; column < kGlyphColumns; ++column)
                if (bits & (0x10 >> column)) set(x + column, y + kGlyphTop + row, colour);
        }
        x += kCharAdvance;
    }
}

RgbImage RgbImage::scaled(int factor) const {
    if (factor < 1) factor = 1;
    RgbImage big(width_ * factor, height_ * factor, {0, 0, 0});
    for (int y = 0; y < big.height_; ++y)
        for (int x = 0; x < big.width_; ++x) big.set(x, y, at(x / factor, y / factor));
    return big;
}

}  // namespace plughost
