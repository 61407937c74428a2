// The degrain pass (apply mode 5) through the module file: flat areas,
// outliers and edges keep their levels, the window never reaches past the
// image, SCALE is limited to 4.5, alpha is kept.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/filter_module.h"
#include "tests/support/synthetic_frame.h"

using testing_support::FilterModule;
using testing_support::largestChange;
using testing_support::uniformFrame;
using testing_support::writtenOnlyIn;

namespace {

constexpr int kWidth = 40, kHeight = 32;

// Each call loads its own filter, so no setting carries over from one run to the next. The frame
// is taken by value, which leaves a caller's named frame unchanged for further runs. The mode is
// set first, then any extra settings.
plughost::FrameImage degrained(plughost::FrameImage frame, const std::vector<std::string>& settings = {}) {
    FilterModule filter;
    EXPECT_TRUE(filter.set({"APPLY=5"}));
    if (!settings.empty()) {
        EXPECT_TRUE(filter.set(settings));
    }
    filter.process(frame);
    return frame;
}

int outputOf(const plughost::FrameImage& frame, int channel, int x, int y) { return frame.output(channel, x, y); }

}  // namespace

TEST(DegrainProcess, UniformAreaStaysWithinOneLevelEverywhere) {
    // Both ends of the range are included, where a rounding slip would leave the byte range.
    for (uint8_t level : {0, 1, 77, 128, 254, 255}) {
        plughost::FrameImage frame = degrained(uniformFrame(kWidth, kHeight, level, level, level, 200));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int c = 0; c < 3; ++c) {
                    int v = outputOf(frame, c, x, y);
                    // One level may be lost but none gained. At level 0 the alternative is -1,
                    // which no output byte can be, so black must stay exactly 0.
                    ASSERT_TRUE(v == level || v == level - 1)
                        << int(level) << " became " << v << " at " << x << ", " << y;
                }
            }
        }
        EXPECT_TRUE(writtenOnlyIn(frame, 0, 0, kWidth - 1, kHeight - 1));
    }
}

TEST(DegrainProcess, IsolatedOutlierKeepsItsLevelAndItsNeighboursTheirs) {
    plughost::FrameImage frame = uniformFrame(kWidth, kHeight, 100, 100, 100, 255);
    // One pixel stands out upwards in red (200 against 100) and downwards in green (30 against
    // 100), while blue does not differ. Plain averaging over 3 by 3 pixels would pull the red to
    // about 111.
    frame.setInputPixel(20, 16, 200, 30, 100, 255);
    frame = degrained(std::move(frame));
    EXPECT_GE(outputOf(frame, 0, 20, 16), 199);
    EXPECT_LE(outputOf(frame, 0, 20, 16), 200);
    EXPECT_GE(outputOf(frame, 1, 20, 16), 29);
    EXPECT_LE(outputOf(frame, 1, 20, 16), 30);
    // The row just above the outlier, two pixels to either side; from 100, one lost level is
    // allowed.
    for (int dx = -2; dx <= 2; ++dx) EXPECT_GE(outputOf(frame, 0, 20 + dx, 15), 99) << dx;
}

TEST(DegrainProcess, HighStepEdgeIsNotSmoothedAcross) {
    plughost::FrameImage frame(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) frame.setInputPixel(x, y, x < 20 ? 40 : 200, 90, 90, 255);
    frame = degrained(std::move(frame));
    for (int y = 0; y < kHeight; ++y) {
        // Two columns on each side of the step at x = 20 are checked in every row, the image's
        // first and last included. Mixing the sides would move 40 or 200 towards 120; only one
        // lost level passes.
        for (int x : {18, 19}) EXPECT_GE(outputOf(frame, 0, x, y), 39) << x << ", " << y;
        for (int x : {18, 19}) EXPECT_LE(outputOf(frame, 0, x, y), 40) << x << ", " << y;
        for (int x : {20, 21}) EXPECT_GE(outputOf(frame, 0, x, y), 199) << x << ", " << y;
    }
}

// A plane is fitted exactly, at the borders too: the window uses only the
// neighbours inside the image (an image extended beyond its edges would bend
// the fit there).
TEST(DegrainProcess, BorderPixelsFitFromTheNeighboursInside) {
    // The slopes stay within a byte, so no cast wraps and each channel is a true plane: red
    // reaches at most 20 + 117 + 62 = 199, green falls to 200 - 78 = 122, blue reaches 60 + 124 =
    // 184.
    plughost::FrameImage frame(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            frame.setInputPixel(x, y, static_cast<uint8_t>(20 + 3 * x + 2 * y), static_cast<uint8_t>(200 - 2 * x),
                                static_cast<uint8_t>(60 + 4 * y), 255);
    frame = degrained(std::move(frame));
    for (int c = 0; c < 3; ++c) EXPECT_LE(largestChange(frame, c), 1) << "channel " << c;
}

TEST(DegrainProcess, GrainSizeIsLimitedToFourAndAHalf) {
    plughost::FrameImage noisy = grain_testing::syntheticFrame(kWidth, kHeight);
    plughost::FrameImage limit = degrained(noisy, {"SCALE=4.5"});
    plughost::FrameImage large = degrained(noisy, {"SCALE=10"});
    plughost::FrameImage small = degrained(noisy, {"SCALE=2"});
    EXPECT_EQ(large.outputRGBA(), limit.outputRGBA());
    // Shows that SCALE does alter the result below the limit; without this the equality above
    // could hold because the setting had no effect.
    EXPECT_NE(small.outputRGBA(), limit.outputRGBA());
}

TEST(DegrainProcess, SmoothsNoiseAndKeepsAlpha) {
    plughost::FrameImage noisy(kWidth, kHeight);
    uint32_t state = 5;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The unsigned product wraps modulo 2^32, so the sequence is the same on every run.
            // The top three bits are used, giving 0 to 7 and so levels 116 to 123.
            state = state * 1664525u + 1013904223u;
            auto v = static_cast<uint8_t>(120 + static_cast<int>(state >> 29) - 4);
            // Alpha differs from pixel to pixel and wraps in the cast: the last pixel's 39 * 6 +
            // 31 = 265 becomes 9.
            noisy.setInputPixel(x, y, v, v, v, static_cast<uint8_t>(x * 6 + y));
        }
    }
    plughost::FrameImage frame = degrained(noisy);
    // The spread of the red channel about its mean, before and after.
    auto spread = [&](auto value) {
        // Sums absolute distances from the mean without dividing by the pixel count; both sums
        // cover the same pixels, so their ratio is unaffected. Taking each image's own mean keeps
        // a uniform shift of a level from counting as noise.
        double mean = 0, deviation = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) mean += value(x, y);
        mean /= kWidth * kHeight;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) deviation += std::abs(value(x, y) - mean);
        return deviation;
    };
    double before = spread([&](int x, int y) { return frame.input(kBufferRed, x, y); });
    double after = spread([&](int x, int y) { return frame.output(0, x, y); });
    // With eight evenly spread levels the mean distance is 2, so before is near 1280 * 2 = 2560
    // and after must stay below about 853.
    EXPECT_LT(after * 3, before) << "the noise falls to less than a third";
    EXPECT_EQ(largestChange(frame, 3), 0);
    EXPECT_TRUE(writtenOnlyIn(frame, 0, 0, kWidth - 1, kHeight - 1));
}
