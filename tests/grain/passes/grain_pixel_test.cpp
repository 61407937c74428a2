// Graining one pixel: the weight of each apply mode, which noise slices a
// pixel needs, and how the noise values become its colour.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "grain/passes/grain_pixel.h"

namespace {

// A frame whose step tables give every channel value the step k.
struct Frame {
    // Steps are sixteenths of a level, so 16 moves a channel by one level for a noise value of 1.
    // Parentheses are needed: braces would make a vector of the two numbers 256 and 16.
    std::vector<int32_t> steps = std::vector<int32_t>(256, 16);
    GrainFrame frame{};

    explicit Frame(int mode) {
        frame.mode = mode;
        frame.scale = 2.0;
        // All three channels point into the one vector. Tests may change its entries afterwards,
        // but resizing it, or copying a Frame, would leave the pointers on the wrong storage.
        for (auto& s : frame.steps) s = steps.data();
        frame.clip = {false, 250, 200};
    }
};

// Noise is given in slice order: red, green, blue, then white.
std::array<uint8_t, 3> grained(const GrainFrame& frame, PixelInput pixel, std::array<float, 4> noise) {
    std::array<uint8_t, 3> rgb{};
    finishPixelGrain(planPixelGrain(frame, pixel), pixel, noise.data(), rgb.data());
    return rgb;
}

}  // namespace

TEST(PixelWeight, FollowsTheApplyMode) {
    struct Case {
        int mode;
        uint8_t alpha, flag;
        float weight;
    };
    const Case cases[] = {
        {1, 0, 0, 1.0f},     {0, 0, 0, 0.0f},   {0, 255, 0, 1.0f},  {0, 51, 0, 0.2f},
        {2, 255, 255, 1.0f}, {2, 255, 0, 0.0f}, {2, 51, 255, 0.2f}, {3, 255, 255, 0.0f},
        {3, 255, 0, 1.0f},   {3, 0, 0, 0.0f},   {9, 0, 0, 1.0f},  // a selection no line shows grains fully
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(pixelWeight(c.mode, c.alpha, c.flag), c.weight)
            << "mode " << c.mode << " alpha " << int(c.alpha);
    // Compared exactly, since EXPECT_FLOAT_EQ would let a different order of operations pass.
    EXPECT_EQ(pixelWeight(2, 51, 255), 255 / 255.0f * 51 / 255.0f) << "single precision, left to right";
}

TEST(PixelGrain, ZeroWeightNeedsNoNoiseAndKeepsThePixel) {
    Frame f(0);
    PixelInput sky{10, 20, 30, 0, 0};
    PixelGrain plan = planPixelGrain(f.frame, sky);
    EXPECT_EQ(plan.slices, 0u);
    // Noise of 9 would lift each channel by nine levels if the weight were ignored.
    EXPECT_EQ(grained(f.frame, sky, {9, 9, 9, 9}), (std::array<uint8_t, 3>{10, 20, 30}));
}

TEST(PixelGrain, ChannelsTakeTheirOwnSliceAndStep) {
    Frame f(1);
    f.steps[100] = 32;  // two levels a unit of noise for a value of 100
    PixelInput pixel{100, 50, 200, 255, 0};
    PixelGrain plan = planPixelGrain(f.frame, pixel);
    EXPECT_EQ(plan.slices, 0x7u) << "no white grain at W_CONST = W_PROP = 0";
    // Red gains 1.5 x 2 = 3, green loses 2, and blue's 200.25 is truncated to 200. The white noise
    // of 100 must have no effect, as its slice was not asked for.
    EXPECT_EQ(grained(f.frame, pixel, {1.5f, -2.0f, 0.25f, 100.0f}), (std::array<uint8_t, 3>{103, 48, 200}));
}

TEST(PixelGrain, ChannelWithoutStepSkipsItsNoise) {
    Frame f(1);
    f.steps[77] = 0;
    PixelGrain plan = planPixelGrain(f.frame, PixelInput{77, 78, 77, 255, 0});
    // Red and blue both hold 77, whose step is 0, so only green's bit remains.
    EXPECT_EQ(plan.slices, 0x2u);
}

TEST(PixelGrain, WhiteGrainIsTheSameInAllThreeChannels) {
    Frame f(0);
    f.frame.whiteConst = 10.0;
    f.frame.whiteProp = 0.0;
    std::fill(f.steps.begin(), f.steps.end(), 0);
    PixelInput pixel{100, 120, 140, 51, 0};
    PixelGrain plan = planPixelGrain(f.frame, pixel);
    EXPECT_EQ(plan.slices, 1u << kWhiteSlice);
    EXPECT_FLOAT_EQ(plan.white, 2.0f) << "10 x the weight 0.2";
    // The colour steps are 0, so each channel moves by 2 x 1.5 = 3 levels alone.
    EXPECT_EQ(grained(f.frame, pixel, {0, 0, 0, 1.5f}), (std::array<uint8_t, 3>{103, 123, 143}));
}

TEST(PixelGrain, WhiteGrainFollowsTheClippingOfTheMean) {
    Frame f(1);
    f.frame.whiteConst = 8.0;
    f.frame.clip = {true, 250, 200};
    EXPECT_EQ(planPixelGrain(f.frame, PixelInput{255, 250, 245, 255, 0}).slices & (1u << kWhiteSlice), 0u);
    // The mean of 225 is midway between 200 and 250, so half of 8 is left. Weighing by red's 230
    // instead would give about 2.8.
    EXPECT_FLOAT_EQ(planPixelGrain(f.frame, PixelInput{230, 220, 225, 255, 0}).white, 4.0f);
    f.frame.whiteConst = 0.0;
    EXPECT_EQ(planPixelGrain(f.frame, PixelInput{10, 10, 10, 255, 0}).slices & (1u << kWhiteSlice), 0u)
        << "no white grain at the defaults with CLIP checked";
}

TEST(PixelGrain, ResultIsClampedAndTruncated) {
    Frame f(1);
    f.steps[250] = 160;
    f.steps[5] = 160;
    PixelInput pixel{250, 5, 5, 255, 0};
    // A step of 160 is ten levels: 260 is clamped to 255, -5 to 0, and 5.9 is truncated to 5, not
    // rounded to 6.
    EXPECT_EQ(grained(f.frame, pixel, {1.0f, -1.0f, 0.09f, 0}), (std::array<uint8_t, 3>{255, 0, 5}));
}

TEST(FrameSlice, AnimateMovesEveryFrameToItsOwnSlice) {
    EXPECT_EQ(frameSliceOrigin(0, false), 17.5);
    EXPECT_EQ(frameSliceOrigin(12, false), 17.5);
    EXPECT_EQ(frameSliceOrigin(0, true), 17.5);
    // Each frame moves the origin by 17, so frame 12 starts at 221.5.
    EXPECT_EQ(frameSliceOrigin(12, true), 17 * 12 + 17.5);
    EXPECT_EQ(frameSliceOrigin(-3, true), -33.5);
    EXPECT_EQ(frameSliceOrigin(2000000000, true), 34000000017.5) << "no integer overflow";
    GrainFrame frame{};
    // A frame's four slices lie 4 apart and end at 29.5, short of the next frame's first at 34.5,
    // so neighbouring frames share no slice coordinate.
    frame.t0 = 17.5;
    double t[kNoiseSlices];
    sliceCoordinates(frame, t);
    EXPECT_EQ(t[0], 17.5);
    EXPECT_EQ(t[1], 21.5);
    EXPECT_EQ(t[2], 25.5);
    EXPECT_EQ(t[3], 29.5);
}
