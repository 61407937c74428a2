// The degrain fit: a plane fitted by weighted least squares to the window
// around one pixel of one channel, read at the centre.
#pragma once

#include <cstdint>

// The largest grain size the pass works with; larger sizes act like it.
inline constexpr double kDegrainMaxScale = 4.5;
inline constexpr int kDegrainMaxRadius = 7;

struct DegrainWindow {
    int width;  // the image's size: the window never reaches past it
    int height;
    int radius;             // R: the window is (2R + 1) squared
    const int32_t* kernel;  // (2R + 1) squared weights, row by row from dy = -R
};

// SCALE as the pass uses it: at most kDegrainMaxScale (a value that is not a
// number counts as above it).
double limitedDegrainScale(double scale);

// R for a grain size already limited to kDegrainMaxScale. Never negative:
// a grain size far below 0 (a loaded block may hold one) fits each pixel
// from itself alone.
int degrainRadius(double scale);

inline int degrainKernelSize(int radius) { return (2 * radius + 1) * (2 * radius + 1); }

// Smooth fall-off with distance: 65536 at the centre, 0 from R + 1 on.
void fillDegrainKernel(int32_t* kernel, int radius);

// The fitted value of rows[y][x] with the squared value tolerance T.
uint8_t degrainFit(const DegrainWindow& window, const uint8_t* const* rows, int x, int y, float tolerance);

// The output conversion shared by every pass: 0 unless positive, at most
// 255, truncated toward zero.
inline uint8_t toOutputByte(float value) {
    if (!(value > 0.0f)) return 0;
    return static_cast<uint8_t>(value < 255.0f ? value : 255.0f);
}
