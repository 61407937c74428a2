// A 24-bit picture in memory with the few drawing operations the panel
// picture needs. Everything is clipped to the picture; coordinates are
// shifted by the origin, so a panel can be drawn below a title bar.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "plughost/panel_toolkit/panel_toolkit.h"

namespace plughost {

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

class RgbImage {
public:
    RgbImage(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // rows top first, red, green, blue
    Rgb at(int x, int y) const;  // in picture coordinates, without the origin

    void setOrigin(int x, int y) {
        originX_ = x;
        originY_ = y;
    }

    void set(int x, int y, Rgb colour);
    void fill(const Box& box, Rgb colour);
    void frame(const Box& box, Rgb colour);
    void line(int x1, int y1, int x2, int y2, Rgb colour);
    // One line of text in the bitmap font; y is the top of its line.
    void text(int x, int y, std::string_view text, Rgb colour);

    // Every pixel as a factor-by-factor block, so small text stays legible.
    RgbImage scaled(int factor) const;

private:
    int width_, height_;
    int originX_ = 0, originY_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace plughost
