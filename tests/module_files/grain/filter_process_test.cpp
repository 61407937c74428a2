// The grain pass through the module file: what each apply mode writes, the
// animation switch, the clipping curve, white grain, the render region and
// the progress monitor, as a host sees them.
#include <gtest/gtest.h>

#include "tests/support/filter_module.h"

using testing_support::FilterModule;
using testing_support::largestChange;
using testing_support::uniformFrame;
using testing_support::writtenOnlyIn;

namespace {

// Runs the module's process call on small made-up frames and compares the output channels with the
// input ones. The usual path is a new FilterModule taking its settings through set, a frame from
// rampFrame or uniformFrame going through process, and writtenOnlyIn, largestChange or changedIn
// judging what came out. Input and output sit side by side in the same FrameImage, so a test needs
// no second copy to see a change. Where two outputs are compared, both start from equal input, so
// a difference can only come from the settings, the frame number or the instance.
constexpr int kWidth = 48, kHeight = 40;

// Grey pixels with an alpha ramp from 0 and a flag ramp across.
plughost::FrameImage rampFrame() {
    // The byte casts rely on the frame size: at column 47 alpha is 47 * 5 = 235, while a column 52
    // would give 260 and wrap to 4. Green stays within 60 to 107 and blue within 150 to 189, so
    // the grain has room both up and down.
    plughost::FrameImage frame(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            frame.setInputPixel(x, y, 100, static_cast<uint8_t>(60 + x), static_cast<uint8_t>(150 + y),
                                static_cast<uint8_t>(x * 5));
            // Rows 0 to 19 are flagged and rows 20 to 39 are not, while alpha depends on the
            // column alone. Every alpha value therefore occurs with both flags.
            frame.input(kBufferSurfaceFlags, x, y) = static_cast<uint8_t>(y < kHeight / 2 ? 255 : 0);
        }
    }
    frame.resetOutput();
    return frame;
}

// Looks at the colour channels only, taking the two input buffers after kBufferRed as green and
// blue. Alpha is left out because the tests check it on its own as channel 3.
bool pixelChanged(const plughost::FrameImage& frame, int x, int y) {
    for (int c = 0; c < 3; ++c)
        if (frame.output(c, x, y) != frame.input(kBufferRed + c, x, y)) return true;
    return false;
}

// How many pixels of a block changed colour.
int changedIn(const plughost::FrameImage& frame, int x0, int y0, int x1, int y1) {
    // Both corners belong to the block, so 0, 0, 0, 39 is column 0 with its 40 pixels. Each
    // changed pixel counts once, however many of its channels moved.
    int changed = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) changed += pixelChanged(frame, x, y);
    return changed;
}

}  // namespace

TEST(FilterProcess, DisabledWritesEveryPixelWithItsOwnValues) {
    FilterModule filter;
    // The strong red setting is there to be ignored: if mode 4 still grained, the red channel
    // would show it.
    ASSERT_TRUE(filter.set({"APPLY=4", "R_CONST=200"}));
    plughost::FrameImage frame = rampFrame();
    filter.process(frame);
    EXPECT_TRUE(writtenOnlyIn(frame, 0, 0, kWidth - 1, kHeight - 1));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(largestChange(frame, c), 0) << "channel " << c;
}

TEST(FilterProcess, ApplyModesWeightTheGrain) {
    struct Case {
        const char* apply;
        bool transparentGrained;  // alpha 0 (column 0)
        bool flaggedGrained;      // flag 255, alpha 255 (top half, last column block)
        bool unflaggedGrained;    // flag 0, alpha 255 (bottom half)
    };
    // Column 0 runs through both flag halves. The false entries for modes 2 and 3 thus also say
    // that alpha 0 suppresses the grain where the flag would select the pixel.
    const Case cases[] = {
        {"APPLY=0", false, true, true},
        {"APPLY=1", true, true, true},
        {"APPLY=2", false, true, false},
        {"APPLY=3", false, false, true},
    };
    for (const Case& c : cases) {
        FilterModule filter;
        ASSERT_TRUE(filter.set({c.apply}));
        plughost::FrameImage frame = rampFrame();
        filter.process(frame);
        EXPECT_TRUE(writtenOnlyIn(frame, 0, 0, kWidth - 1, kHeight - 1)) << c.apply;
        const int opaque = 40;  // alpha 200 from here on
        // One changed pixel is enough to call a block grained, because rounding may leave single
        // pixels as they were. An ungrained block must not have even one.
        EXPECT_EQ(changedIn(frame, 0, 0, 0, kHeight - 1) > 0, c.transparentGrained) << c.apply;
        EXPECT_EQ(changedIn(frame, opaque, 0, kWidth - 1, kHeight / 2 - 1) > 0, c.flaggedGrained) << c.apply;
        EXPECT_EQ(changedIn(frame, opaque, kHeight / 2, kWidth - 1, kHeight - 1) > 0, c.unflaggedGrained) << c.apply;
        EXPECT_EQ(largestChange(frame, 3), 0) << "alpha is written unchanged, " << c.apply;
    }
}

// A flag of 255 grains with weight alpha / 255 in mode 2: the same as mode 0.
TEST(FilterProcess, FlaggedPixelsInModeTwoGrainAsByAlphaAlone) {
    FilterModule byAlpha, flagged;
    ASSERT_TRUE(byAlpha.set({"APPLY=0"}));
    ASSERT_TRUE(flagged.set({"APPLY=2"}));
    plughost::FrameImage a = rampFrame(), b = rampFrame();
    byAlpha.process(a);
    flagged.process(b);
    // The comparison stops at row 19: below it the flag is 0, where mode 2 leaves the pixels alone
    // and mode 0 does not. It also needs two separate instances to produce the same grain for the
    // same frame number.
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(a.output(c, x, y), b.output(c, x, y)) << x << ", " << y;
}

TEST(FilterProcess, AnimateGivesEveryFrameItsOwnGrain) {
    for (bool animate : {false, true}) {
        FilterModule filter;
        ASSERT_TRUE(filter.set({animate ? "ANIMATE=YES" : "ANIMATE=NO"}));
        plughost::FrameImage first = rampFrame(), second = rampFrame();
        // Both frames have equal input and pass through the same instance, so with ANIMATE=NO the
        // second pass must repeat the first byte for byte.
        filter.process(first, 10);
        filter.process(second, 11);
        EXPECT_EQ(first.outputRGBA() != second.outputRGBA(), animate) << (animate ? "on" : "off");
    }
}

// With CLIP checked (SOFT 200, LEVEL 250) a channel at 250 or more keeps a
// step of 1 (under one level of grain); at 200 or less its full amplitude.
TEST(FilterProcess, ClippingTakesTheGrainAwayNearSaturation) {
    struct Case {
        uint8_t red;
        int mostWithClip;  // largest change with CLIP checked
        bool sameAsUnclipped;
    };
    // For red 200 and 120 the limit of 255 can't fail, as a byte can't change by more; there the
    // comparison with the unclipped output does the work. Green and blue stay at 128, below
    // CLIP_SOFT, so red alone decides whether the two outputs match.
    for (Case c : {Case{255, 1, false}, Case{250, 1, false}, Case{200, 255, true}, Case{120, 255, true}}) {
        FilterModule clipped, unclipped;
        ASSERT_TRUE(clipped.set({"CLIP=YES", "CLIP_SOFT=200", "CLIP_LEVEL=250"}));
        plughost::FrameImage a = uniformFrame(kWidth, kHeight, c.red, 128, 128, 255);
        plughost::FrameImage b = uniformFrame(kWidth, kHeight, c.red, 128, 128, 255);
        clipped.process(a);
        unclipped.process(b);
        EXPECT_LE(largestChange(a, 0), c.mostWithClip) << int(c.red);
        EXPECT_GT(largestChange(b, 0), 3) << "grain without clipping, " << int(c.red);
        EXPECT_EQ(a.outputRGBA() == b.outputRGBA(), c.sameAsUnclipped) << int(c.red);
    }
    // Between the two levels the grain is reduced, not removed.
    FilterModule clipped, unclipped;
    // The two levels keep their defaults here, so the checks below hold only while 230 lies
    // between those defaults.
    ASSERT_TRUE(clipped.set({"CLIP=YES"}));
    plughost::FrameImage a = uniformFrame(kWidth, kHeight, 230, 128, 128, 255);
    plughost::FrameImage b = uniformFrame(kWidth, kHeight, 230, 128, 128, 255);
    clipped.process(a);
    unclipped.process(b);
    EXPECT_GT(largestChange(a, 0), 1);
    EXPECT_LT(largestChange(a, 0), largestChange(b, 0));
}

// Only the faint 1/16-level grain of the colour steps remains without
// variations; white grain, when there is some, moves all three channels alike.
TEST(FilterProcess, WhiteGrainOnlyWhenItHasAnAmplitude) {
    const char* still[] = {"R_CONST=0", "R_PROP=0", "G_CONST=0", "G_PROP=0", "B_CONST=0", "B_PROP=0"};
    FilterModule plain, white;
    ASSERT_TRUE(plain.set({still[0], still[1], still[2], still[3], still[4], still[5], "CLIP=YES"}));
    ASSERT_TRUE(white.set({still[0], still[1], still[2], still[3], still[4], still[5], "W_CONST=12"}));
    plughost::FrameImage a = uniformFrame(kWidth, kHeight, 90, 120, 150, 255);
    plughost::FrameImage b = uniformFrame(kWidth, kHeight, 90, 120, 150, 255);
    plain.process(a);
    white.process(b);
    for (int c = 0; c < 3; ++c) EXPECT_LE(largestChange(a, c), 1) << "no white grain at W 0, channel " << c;
    // Without this lower bound the loop below would also pass on a frame with no white grain at
    // all.
    EXPECT_GT(largestChange(b, 0), 5);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The steps are taken from each channel's own base: 97, 127 and 157 would all be steps
            // of 7. The faint grain can move each channel by 1 on its own, so two channels may end
            // up 2 apart.
            int red = b.output(0, x, y) - 90, green = b.output(1, x, y) - 120, blue = b.output(2, x, y) - 150;
            ASSERT_LE(std::abs(red - green), 2) << x << ", " << y;
            ASSERT_LE(std::abs(red - blue), 2) << x << ", " << y;
        }
    }
}

TEST(FilterProcess, OnlyTheRenderRegionIsWritten) {
    struct Case {
        int region[4];
        int clipped[4];
    };
    // Regions are left, top, right, bottom with both ends included, so the first one is 3 columns
    // by 26 rows. In the last two no pixel satisfies the bounds, and nothing may be written.
    const Case cases[] = {
        {{10, 5, 12, 30}, {10, 5, 12, 30}},                                       // narrow
        {{0, 7, kWidth - 1, 7}, {0, 7, kWidth - 1, 7}},                           // one row
        {{-30, -2, kWidth + 100, kHeight + 5}, {0, 0, kWidth - 1, kHeight - 1}},  // reaching outside: clipped
        {{40, 3, 90, 60}, {40, 3, kWidth - 1, kHeight - 1}},
        {{5, 5, 4, 9}, {5, 5, 4, 9}},                                      // empty
        {{kWidth + 1, 0, kWidth + 9, 9}, {kWidth + 1, 0, kWidth + 9, 9}},  // wholly outside
    };
    // Grain, plain copy and degrain must each keep to the region.
    for (const char* apply : {"APPLY=1", "APPLY=4", "APPLY=5"}) {
        for (const Case& c : cases) {
            FilterModule filter;
            ASSERT_TRUE(filter.set({apply}));
            filter.setRegion(c.region[0], c.region[1], c.region[2], c.region[3]);
            plughost::FrameImage frame = rampFrame();
            filter.process(frame);
            EXPECT_TRUE(writtenOnlyIn(frame, c.clipped[0], c.clipped[1], c.clipped[2], c.clipped[3]))
                << apply << ", region " << c.region[0] << "," << c.region[1] << "," << c.region[2] << ","
                << c.region[3];
        }
    }
}

TEST(FilterProcess, MonitorCountsRowsAndStopsThePass) {
    for (const char* apply : {"APPLY=1", "APPLY=5"}) {
        // A value of -1 lets the pass run to its end.
        for (int stopAfter : {-1, 1, 4}) {
            FilterModule filter;
            ASSERT_TRUE(filter.set({apply}));
            filter.setRegion(0, 10, kWidth - 1, 29);
            plughost::RecordingMonitor monitor;
            monitor.stopAfterSteps = stopAfter;
            plughost::FrameImage frame = rampFrame();
            filter.process(frame, 0, &monitor);
            // The region's rows 10 to 29 make 20 steps. Stopping after 4 must leave rows 10 to 13
            // written and the rest untouched, so rows are finished from the top down and the row
            // that brings the stop is still complete.
            int rows = stopAfter < 0 ? 20 : stopAfter;
            EXPECT_TRUE(writtenOnlyIn(frame, 0, 10, kWidth - 1, 10 + rows - 1))
                << apply << ", stop after " << stopAfter;
            EXPECT_EQ(monitor.inits(), 1);
            EXPECT_EQ(monitor.total(), static_cast<unsigned>(kHeight)) << "the image height";
            EXPECT_EQ(monitor.steps(), static_cast<unsigned>(rows));
            // A stopped pass has to close the monitor too, exactly once.
            EXPECT_EQ(monitor.dones(), 1);
        }
    }
    FilterModule disabled;
    ASSERT_TRUE(disabled.set({"APPLY=4"}));
    plughost::RecordingMonitor monitor;
    plughost::FrameImage frame = rampFrame();
    disabled.process(frame, 0, &monitor);
    EXPECT_EQ(monitor.inits() + monitor.dones() + static_cast<int>(monitor.steps()), 0) << "the copy reports nothing";
}
