// The degrain fit on small windows whose answer is known.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "grain/degrain/degrain_fit.h"

namespace {

// An image as rows of bytes, with the row pointers the fit reads.
struct Image {
    int width, height;
    std::vector<uint8_t> pixels;
    // Points into pixels, so pixels must not be resized, and a copied Image would still refer to
    // the rows of the first one.
    std::vector<const uint8_t*> rows;

    Image(int w, int h, uint8_t value) : width(w), height(h), pixels(static_cast<size_t>(w) * h, value) {
        for (int y = 0; y < h; ++y) rows.push_back(pixels.data() + static_cast<size_t>(y) * w);
    }
    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Fitter {
    // Declared before kernel because members are initialised in this order and the kernel's size
    // is taken from the radius.
    int radius;
    std::vector<int32_t> kernel;
    explicit Fitter(double scale) : radius(degrainRadius(scale)), kernel(degrainKernelSize(radius)) {
        fillDegrainKernel(kernel.data(), radius);
    }
    uint8_t fit(const Image& image, int x, int y, float tolerance) const {
        DegrainWindow window{image.width, image.height, radius, kernel.data()};
        return degrainFit(window, image.rows.data(), x, y, tolerance);
    }
};

}  // namespace

TEST(DegrainFit, RadiusFollowsTheGrainSize) {
    struct Case {
        double scale;
        int radius;
    };
    for (Case c : {Case{1.0, 2}, Case{2.0, 4}, Case{3.0, 5}, Case{4.5, 7}}) EXPECT_EQ(degrainRadius(c.scale), c.radius);
}

// A loaded block may hold any grain size: the window is never wider than at
// 4.5 and never of a negative radius.
TEST(DegrainFit, GrainSizeIsLimitedAndTheRadiusNeverNegative) {
    struct Case {
        double scale;
        int radius;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Oversized, infinite and NaN scales all end at radius 7, the one for 4.5. Zero still gives 1,
    // and negative scales stop at 0.
    for (Case c :
         {Case{10.0, 7}, Case{inf, 7}, Case{nan, 7}, Case{0.0, 1}, Case{-0.5, 0}, Case{-1e300, 0}, Case{-inf, 0}})
        EXPECT_EQ(degrainRadius(limitedDegrainScale(c.scale)), c.radius) << c.scale;
    EXPECT_EQ(limitedDegrainScale(3.25), 3.25);
    EXPECT_EQ(limitedDegrainScale(10.0), kDegrainMaxScale);
}

TEST(DegrainFit, KernelIsFullAtTheCentreAndZeroFromRadiusPlusOne) {
    Fitter f(2.0);
    // With radius 4 the side is 9: the centre is entry 40, and entry 36 is dx = -4 on its row. The
    // corner lies about 5.66 away, beyond 5. Entries 37 and 13 are both 3 from the centre, one
    // across and one up.
    const int side = 2 * f.radius + 1;
    EXPECT_EQ(f.kernel[f.radius * side + f.radius], 65536);
    EXPECT_EQ(f.kernel[0], 0) << "the corner lies beyond R + 1";
    EXPECT_GT(f.kernel[f.radius * side], 0) << "dx = -R on the centre row lies inside";
    EXPECT_EQ(f.kernel[f.radius * side + 1], f.kernel[1 * side + f.radius]) << "symmetric";
}

TEST(DegrainFit, UniformAreaStaysWithinOneLevel) {
    Fitter f(2.0);
    for (uint8_t level : {0, 1, 77, 128, 254, 255}) {
        Image image(21, 21, level);
        // The last three points lie at or near the border, where a window of radius 4 reaches past
        // the image.
        for (auto [x, y] : {std::pair{10, 10}, std::pair{0, 0}, std::pair{20, 3}, std::pair{2, 20}}) {
            int fitted = f.fit(image, x, y, 49.0f);
            EXPECT_LE(level - fitted, 1) << int(level) << " at " << x << "," << y;
            // The fit may lose one level but must not gain one; at level 0 it therefore has to
            // return exactly 0.
            EXPECT_GE(level - fitted, 0);
        }
    }
}

TEST(DegrainFit, IsolatedOutlierKeepsItsLevel) {
    Fitter f(2.0);
    Image image(21, 21, 100);
    image.at(10, 10) = 200;
    int fitted = f.fit(image, 10, 10, 49.0f);
    // The neighbours are 100 levels away and must not pull the pixel down; only the one-level loss
    // is allowed.
    EXPECT_GE(fitted, 199);
    EXPECT_LE(fitted, 200);
}

TEST(DegrainFit, HighStepEdgeIsNotSmoothedAcross) {
    Fitter f(2.0);
    Image image(21, 21, 40);
    // The step lies between x = 10 and x = 11, and the fit is tried on both sides of it, each with
    // the other side well inside its window.
    for (int y = 0; y < 21; ++y)
        for (int x = 11; x < 21; ++x) image.at(x, y) = 200;
    EXPECT_GE(f.fit(image, 10, 10, 49.0f), 39);
    EXPECT_LE(f.fit(image, 10, 10, 49.0f), 40);
    EXPECT_GE(f.fit(image, 11, 10, 49.0f), 199);
}

TEST(DegrainFit, SmallNoiseIsSmoothed) {
    Fitter f(2.0);
    Image image(21, 21, 100);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) image.at(x, y) = static_cast<uint8_t>(100 + ((x * 7 + y * 13) % 5) - 2);
    // The pattern runs from 98 to 102, so the centre is set just above it. The fit must bring 103
    // back to within one level of the mean, 100.
    image.at(10, 10) = 103;
    int fitted = f.fit(image, 10, 10, 49.0f);
    EXPECT_GE(fitted, 99);
    EXPECT_LE(fitted, 101);
}

TEST(DegrainFit, NoAcceptedNeighbourKeepsTheCentre) {
    Fitter f(2.0);
    Image image(9, 9, 50);
    image.at(4, 4) = 90;
    // The window covers the whole 9 by 9 image, and no other pixel equals the centre. With a zero
    // or negative tolerance the result is exactly 90, without the one-level loss allowed above.
    for (float tolerance : {0.0f, -5.0f}) EXPECT_EQ(f.fit(image, 4, 4, tolerance), 90);
}
