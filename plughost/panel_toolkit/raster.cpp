/*
 * Draws boxes, lines and bitmap text into an RGB image stored row by row, three values per pixel.
 * Canvas operations end in set(), which adds the origin and hands the point to put(), where
 * clipping happens, so shapes may hang over any edge. Filling a new image and scaling also write
 * through put(), and rgbAt() reads with the same index formula.
 */
#include "plughost/panel_toolkit/raster.h"

#include <cstdlib>

#include "plughost/panel_toolkit/bitmap_font.h"

namespace plughost {

namespace {

void put(Image& image, int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
    image.pixels[i] = colour.red;
    image.pixels[i + 1] = colour.green;
    image.pixels[i + 2] = colour.blue;
}

Image filledImage(int width, int height, Rgb background) {
    // Negative sizes become 0, giving an empty image instead of a huge allocation.
    Image image{width > 0 ? width : 0, height > 0 ? height : 0, {}, 3};
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) put(image, x, y, background);
    return image;
}

}  // namespace

Rgb rgbAt(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0};
    size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

Image scaledImage(const Image& image, int factor) {
    if (factor < 1) factor = 1;
    Image big = filledImage(image.width * factor, image.height * factor, {0, 0, 0});
    // Integer division repeats each source pixel: with factor 3, columns 6 to 8 all read source
    // column 2.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) put(big, x, y, rgbAt(image, x / factor, y / factor));
    return big;
}

Canvas::Canvas(int width, int height, Rgb background) : image_(filledImage(width, height, background)) {}

void Canvas::set(int x, int y, Rgb colour) { put(image_, x + originX_, y + originY_, colour); }

void Canvas::fill(const Box& box, Rgb colour) {
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) set(x, y, colour);
}

void Canvas::frame(const Box& box, Rgb colour) {
    // Without this, a zero width would put the right edge left of box.x and still draw lines.
    if (box.width <= 0 || box.height <= 0) return;
    int right = box.x + box.width - 1, bottom = box.y + box.height - 1;
    line(box.x, box.y, right, box.y, colour);
    line(box.x, bottom, right, bottom, colour);
    line(box.x, box.y, box.x, bottom, colour);
    line(right, box.y, right, bottom, colour);
}

// Bresenham's line; endpoints far outside are walked but never written.
void Canvas::line(int x1, int y1, int x2, int y2, Rgb colour) {
    constexpr int kReach = 1 << 14;
    // Bounds the walk below: a line with any coordinate beyond 16384 either way is dropped whole.
    // The origin is not yet added here.
    if (std::abs(x1) > kReach || std::abs(x2) > kReach || std::abs(y1) > kReach || std::abs(y2) > kReach) return;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // The error term decides which axis steps. From (0,0) to (3,1) it starts at 3 - 1 = 2, and the
    // walk visits (0,0), (1,0), (2,1), (3,1).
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

void Canvas::text(int x, int y, std::string_view text, Rgb colour) {
    for (unsigned char byte : text) {
        for (int row = 0; row < kGlyphRows; ++row) {
            uint8_t bits = glyphRow(byte, row);
            // Bit 0x10 is the leftmost column, 0x08 the next. Clear bits leave the background as
            // it is.
            for (int column = 0; column < kGlyphColumns; ++column)
                if (bits & (0x10 >> column)) set(x + column, y + kGlyphTop + row, colour);
        }
        x += kCharAdvance;
    }
}

}  // namespace plughost
