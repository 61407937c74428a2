/*
 * Computes every pixel from its position and a generator with a fixed start, so equal sizes give
 * equal frames.
 */
#include "tests/support/synthetic_frame.h"

namespace grain_testing {

plughost::FrameImage syntheticFrame(int width, int height) {
    plughost::FrameImage frame(width, height);
    uint32_t state = 99;
    // For width 90 the edge is 60: flags are 0 up to x = 29, 128 up to 59, then 255, while red
    // jumps from x = 61.
    const int edge = width * 2 / 3;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top four bits, 0 to 15.
            int noise = static_cast<int>(state >> 28);
            auto red = static_cast<uint8_t>((x * 4 + y + (x > edge ? 120 : 0) + noise) & 0xFF);
            auto green = static_cast<uint8_t>(255 - ((y * 2 + noise) & 0xFF));
            auto blue = static_cast<uint8_t>(y < 20 ? 255 : (x * y + noise) & 0xFF);
            auto alpha = static_cast<uint8_t>(y % 30 < 5 ? 0 : (x * 9 + y) & 0xFF);
            frame.setInputPixel(x, y, red, green, blue, alpha);
            frame.input(kBufferSurfaceFlags, x, y) = static_cast<uint8_t>(x < width / 3 ? 0 : x < edge ? 128 : 255);
        }
    }
    return frame;
}

}  // namespace grain_testing
