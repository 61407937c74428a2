// The fast passes (threads, wide noise, wide degrain fit) write exactly what
// the plain passes write, pixel for pixel and call for call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grain/instance/frame_process.h"
#include "plughost/filter/frame_image.h"
#include "plughost/host/host.h"
#include "tests/support/grain_filter_settings.h"
#include "tests/support/synthetic_frame.h"

using grain_testing::FilterSettings;

namespace {

// An odd width leaves a part block at the end of a full row: 61 columns are seven blocks of eight
// and 5 over, or fifteen of four and 1 over.
constexpr int kWidth = 61, kHeight = 150;

plughost::FrameImage testFrame() { return grain_testing::syntheticFrame(kWidth, kHeight); }

// Write counts are kept apart from the pixels because writing the same bytes twice leaves the
// pixels equal. Both count vectors are row by row, so pixel (x, y) is at y * kWidth + x.
struct Outcome {
    std::vector<uint8_t> pixels;
    std::vector<int> colourWrites, alphaWrites;
    unsigned steps;
    int inits, dones;
};

struct Case {
    std::string name;
    FilterSettings settings;
    int region[4];  // first column, first row, last column, last row
    int stopAfter;  // -1: never
    int frame;
};

// Builds a new host, frame, monitor and filter for each call, so the second pass kind cannot
// inherit anything from the first. The outputs are read after the filter is destroyed, which works
// because the frame and monitor own them.
Outcome run(const Case& c, PassKind kind) {
    plughost::Host host;
    SceneInfo& scene = host.scene.info;
    scene.regionFirstColumn = c.region[0], scene.regionFirstRow = c.region[1];
    scene.regionLastColumn = c.region[2], scene.regionLastRow = c.region[3];
    plughost::FrameImage frame = testFrame();
    plughost::RecordingMonitor monitor;
    monitor.stopAfterSteps = c.stopAfter;
    GrainFilter* filter = grain_testing::createFilter(c.settings);
    EXPECT_NE(filter, nullptr);
    Outcome out{};
    // EXPECT_NE records a failure but does not leave the function, so a null filter has to return
    // here before it is dereferenced.
    if (!filter) return out;
    FilterAccess access = frame.access(c.frame, c.frame / 24.0, (c.frame + 1) / 24.0, monitor.monitor());
    processFrame(*filter, access, kind);
    EXPECT_TRUE(grain_testing::frameFieldsCleared(*filter)) << c.name;
    grain_testing::destroyFilter(filter);
    out.pixels = frame.outputRGBA();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            out.colourWrites.push_back(frame.colourWrites(x, y));
            out.alphaWrites.push_back(frame.alphaWrites(x, y));
        }
    }
    out.steps = monitor.steps();
    out.inits = monitor.inits();
    out.dones = monitor.dones();
    return out;
}

FilterSettings with(int mode) {
    FilterSettings s;
    s.mode = mode;
    return s;
}

std::vector<Case> cases() {
    const int whole[4] = {0, 0, kWidth - 1, kHeight - 1};
    std::vector<Case> list;
    // A null region means the whole image. Bounds are inclusive, so the whole image ends at column
    // 60 and row 149.
    auto add = [&](std::string name, FilterSettings s, const int* region = nullptr, int stopAfter = -1, int frame = 3) {
        Case c{std::move(name), s, {}, stopAfter, frame};
        for (int i = 0; i < 4; ++i) c.region[i] = (region ? region : whole)[i];
        list.push_back(c);
    };
    for (int mode = 0; mode <= 5; ++mode) add("mode " + std::to_string(mode), with(mode));
    FilterSettings strong = with(0);
    strong.colourConst[0] = 40, strong.colourProp[1] = 0.3, strong.whiteConst = 12, strong.whiteProp = 0.1;
    strong.clip = true;
    add("white grain, clipping", strong);
    // White amplitudes of either sign beyond the float range (infinite, so
    // noise 0 makes a NaN), and a clip level equal to its soft level.
    FilterSettings beyond = with(0);
    // The constant and the proportional part cancel at a brightness of 100: darker pixels get a
    // negative amplitude, brighter ones a positive one until the clip level of 180.
    beyond.whiteConst = -1e300, beyond.whiteProp = 1e298;
    beyond.clip = true, beyond.clipSoft = 180, beyond.clipLevel = 180;
    add("white grain beyond the float range, a sharp clip", beyond);
    FilterSettings still = with(1);
    still.animate = false;
    add("animate off", still, nullptr, -1, 40);
    FilterSettings coarse = with(2);
    coarse.scale = 7.25;
    add("coarse grain", coarse);
    // Starts and ends off any block boundary: columns 7 to 52 are 46 pixels, five blocks of eight
    // and 6 over.
    const int region[4] = {7, 11, 52, 140};
    add("a region", with(1), region);
    add("degrain in a region", with(5), region);
    FilterSettings wide = with(5);
    wide.scale = 10.0;
    wide.clip = true;
    add("degrain at the widest window", wide);
    // Bright pixels' tolerances make weights past the float range.
    FilterSettings overflowing = with(5);
    // By the tables' formula the tolerance at 255 is about 1.5e35, which still fits a float; the
    // overflow comes later, in the weights.
    for (double& p : overflowing.colourProp) p = 1e15;
    add("degrain, weights beyond the float range", overflowing);
    add("a stop after a few rows", with(1), nullptr, 3);
    add("degrain stopped", with(5), region, 4);
    const int outside[4] = {-20, -5, kWidth + 30, kHeight + 9};
    add("a region reaching outside", with(3), outside);
    return list;
}

}  // namespace

TEST(FastPasses, WriteWhatThePlainPassesWrite) {
    for (const Case& c : cases()) {
        Outcome plain = run(c, PassKind::Plain);
        Outcome fast = run(c, PassKind::Fast);
        EXPECT_EQ(fast.pixels, plain.pixels) << c.name;
        EXPECT_EQ(fast.colourWrites, plain.colourWrites) << c.name;
        EXPECT_EQ(fast.alphaWrites, plain.alphaWrites) << c.name;
        EXPECT_EQ(fast.steps, plain.steps) << c.name;
        EXPECT_EQ(fast.inits, plain.inits) << c.name;
        EXPECT_EQ(fast.dones, plain.dones) << c.name;
    }
}

// The cases are not trivially equal: the passes change the frame, and the
// stops leave the rows after them alone.
TEST(FastPasses, CasesChangeTheFrameAndStopsStop) {
    for (const Case& c : cases()) {
        Outcome plain = run(c, PassKind::Plain);
        plughost::FrameImage input = testFrame();
        // Mode 4 is not required to alter the picture here; its pixels and write counts are still
        // compared in the test above.
        if (c.settings.mode != 4) {
            EXPECT_NE(plain.pixels, input.outputRGBA()) << c.name;
        }
        int rowsWritten = 0;
        // One column stands for its row. Column 30 lies inside each region in the list, including
        // the narrow one from 7 to 52, so a written row is counted wherever the region starts.
        for (int y = 0; y < kHeight; ++y) rowsWritten += plain.colourWrites[y * kWidth + kWidth / 2] != 0;
        if (c.stopAfter > 0) {
            // The row after which the monitor answers stop is itself written, so a stop after 3
            // leaves exactly 3 rows.
            EXPECT_EQ(rowsWritten, c.stopAfter) << c.name;
        }
    }
}
