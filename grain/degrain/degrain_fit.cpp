/*
 * Estimates a pixel from neighbours of similar value by gathering weighted sums and solving them
 * for a plane at the centre. The radius that filled the kernel must also be the window's, because
 * degrainFit steps through the kernel in rows of 2R + 1.
 */
#include "grain/degrain/degrain_fit.h"

#include <cmath>

#include "grain/degrain/degrain_plane.h"

namespace {

// The weighted sums of one window, all in single precision.
struct FitSums {
    float w = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0, n = 0, xn = 0, yn = 0;

    void add(float weight, int dx, int dy, int value) {
        float fdx = static_cast<float>(dx), fdy = static_cast<float>(dy), fn = static_cast<float>(value);
        w += weight;
        x += weight * fdx;
        y += weight * fdy;
        xx += weight * static_cast<float>(dx * dx);
        yy += weight * static_cast<float>(dy * dy);
        xy += weight * static_cast<float>(dx * dy);
        n += weight * fn;
        xn += weight * fdx * fn;
        yn += weight * fdy * fn;
    }
};

}  // namespace

double limitedDegrainScale(double scale) { return scale <= kDegrainMaxScale ? scale : kDegrainMaxScale; }

int degrainRadius(double scale) {
    // The limit of 4.5 gives ceil(6.76) = 7, which is kDegrainMaxRadius; an unlimited scale could
    // exceed it.
    double radius = std::ceil(1.5 * scale + 0.01);
    return radius > 0.0 ? static_cast<int>(radius) : 0;
}

void fillDegrainKernel(int32_t* kernel, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            double q = 1.0 - d / (radius + 1);
            // Corners can lie beyond R + 1, and without the clamp squaring q would give them
            // positive weight. For R = 1 the weights are 65536 at the centre, 32768 beside it and
            // 13572 at the corners.
            if (q < 0.0) q = 0.0;
            *kernel++ = static_cast<int32_t>(std::floor(65536.0 * q * q * (3.0 - 2.0 * q)));
        }
    }
}

uint8_t degrainFit(const DegrainWindow& window, const uint8_t* const* rows, int x, int y, float tolerance) {
    const int r = window.radius;
    const int centre = rows[y][x];
    const int32_t* kernel = window.kernel;
    FitSums sums;
    for (int dy = -r; dy <= r; ++dy, kernel += 2 * r + 1) {
        if (y + dy < 0 || y + dy >= window.height) continue;
        const uint8_t* row = rows[y + dy];
        for (int dx = -r; dx <= r; ++dx) {
            int32_t k = kernel[dx + r];
            if (k <= 0 || x + dx < 0 || x + dx >= window.width) continue;
            int n = row[x + dx];
            int difference = centre - n;
            // With T = 100 a difference of 6 gives 64 k, while 10 or more is rejected below.
            float weight = static_cast<float>(k) * (tolerance - static_cast<float>(difference * difference));
            if (!(weight > 0.0f)) continue;
            sums.add(weight, dx, dy, n);
        }
    }
    // When T is not above 0 even the centre is rejected, so the pixel keeps its value.
    if (!(sums.w > 0.0f)) return toOutputByte(static_cast<float>(centre));
    return toOutputByte(planeAtCentre<float>(sums));
}
