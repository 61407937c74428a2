// The few drawing operations the panel picture needs, on an RGB image.
// Everything is clipped to the picture; coordinates are shifted by the
// origin, so a panel can be drawn below a title bar.
#pragma once

#include <cstdint>
#include <string_view>

#include "plughost/picture/image.h"
#include "plughost/panel_toolkit/panel_toolkit.h"

namespace plughost {

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The colour at a pixel of a 3-channel image; black outside it.
Rgb rgbAt(const Image& image, int x, int y);

// Every pixel of a 3-channel image as a factor-by-factor block, so small text stays legible.
Image scaledImage(const Image& image, int factor);

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    const Image& image() const { return image_; }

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

private:
    Image image_;
    int originX_ = 0, originY_ = 0;
};

}  // namespace plughost
