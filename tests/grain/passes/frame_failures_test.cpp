// A frame whose memory runs out at any allocation, or whose host lacks a
// buffer: the passes fall back to what still gives a whole frame (the unchanged copy,
// or nothing at all for the degrain pass, or the plain pass for memory only
// the fast one needs), leak nothing and leave the instance's per-frame fields
// null.
#include <gtest/gtest.h>

#include <vector>

#include "grain/instance/frame_process.h"
#include "plughost/filter/frame_image.h"
#include "plughost/host/host.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/grain_filter_settings.h"
#include "tests/support/synthetic_frame.h"

using grain_testing::FilterSettings;

namespace {

constexpr int kWidth = 40, kHeight = 60;

struct Written {
    std::vector<uint8_t> pixels;
    long writes = 0;
};

class FrameFailures : public ::testing::Test {
protected:
    // Processes the frame with the given settings; `access` may stand in
    // for the frame's own.
    Written process(const FilterSettings& settings, plughost::FrameImage& frame, const FilterAccess* access = nullptr) {
        GrainFilter* filter = grain_testing::createFilter(settings);
        EXPECT_NE(filter, nullptr);
        if (!filter) return {};
        frame.resetOutput();
        FilterAccess own = frame.access(5, 0.1, 0.2, nullptr);
        processFrame(*filter, access ? *access : own, PassKind::Fast);
        EXPECT_TRUE(grain_testing::frameFieldsCleared(*filter));
        grain_testing::destroyFilter(filter);
        Written run{frame.outputRGBA(), 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) run.writes += frame.colourWrites(x, y);
        return run;
    }

    plughost::Host host;
};

FilterSettings mode(int m) {
    FilterSettings s;
    s.mode = m;
    return s;
}

// A host that has no red row for one row of the image.
const FilterAccess* gFrameAccess = nullptr;
int gMissingRow = -1;
const uint8_t* lineWithAGap(int code, int y) {
    return code == kBufferRed && y == gMissingRow ? nullptr : gFrameAccess->getLine(code, y);
}

}  // namespace

TEST_F(FrameFailures, EveryFailedAllocationFallsBackAndLeaksNothing) {
    for (int m : {1, 5}) {
        plughost::FrameImage frame = grain_testing::syntheticFrame(kWidth, kHeight);
        const Written whole = process(mode(m), frame);
        frame.resetOutput();
        const std::vector<uint8_t> unchanged = frame.outputRGBA();
        ASSERT_NE(whole.pixels, unchanged);

        // The instance's own allocations happen before the frame's.
        failing_allocation::reset();
        GrainFilter* probe = grain_testing::createFilter(mode(m));
        long createCalls = failing_allocation::calls();
        grain_testing::destroyFilter(probe);
        failing_allocation::reset();
        process(mode(m), frame);
        long frameCalls = failing_allocation::calls() - createCalls;
        ASSERT_GT(frameCalls, 6) << "six tables at least";

        const long blocks = failing_allocation::liveBlocks();
        int fellBack = 0, gaveUp = 0;
        for (long n = 1; n <= frameCalls; ++n) {
            failing_allocation::reset();
            failing_allocation::failCall(createCalls + n);
            Written run = process(mode(m), frame);
            EXPECT_EQ(failing_allocation::liveBlocks(), blocks) << "mode " << m << ", allocation " << n;
            if (run.pixels == whole.pixels && run.writes == kWidth * kHeight) {
                ++fellBack;  // the plain pass, or nothing was missing
            } else if (run.writes == 0) {
                EXPECT_EQ(m, 5) << "only the degrain pass writes nothing, allocation " << n;
                ++gaveUp;
            } else {
                EXPECT_EQ(run.pixels, unchanged) << "mode " << m << ", allocation " << n;
                EXPECT_EQ(run.writes, kWidth * kHeight);
            }
        }
        failing_allocation::reset();
        EXPECT_GT(fellBack, 0) << "the fast pass's own memory falls back to the plain pass, mode " << m;
        if (m == 5) {
            EXPECT_GT(gaveUp, 0) << "the degrain pass without its kernel or rows";
        }
    }
}

// Rows the host does not have are not written; the other rows are, and the
// monitor still counts every row. The degrain pass, which reads every row of
// the image, writes nothing without one.
TEST_F(FrameFailures, RowsTheHostLacksAreLeftAlone) {
    for (int m : {1, 4, 5}) {
        plughost::FrameImage frame = grain_testing::syntheticFrame(kWidth, kHeight);
        FilterAccess access = frame.access(5, 0.1, 0.2, nullptr);
        gFrameAccess = &access;
        gMissingRow = 17;
        FilterAccess gappy = access;
        gappy.getLine = lineWithAGap;
        Written run = process(mode(m), frame, &gappy);
        gFrameAccess = nullptr;
        long expected = m == 5 ? 0 : static_cast<long>(kWidth) * (kHeight - 1);
        EXPECT_EQ(run.writes, expected) << "mode " << m;
        if (m != 5) {
            EXPECT_EQ(frame.colourWrites(3, 17), 0);
            EXPECT_EQ(frame.colourWrites(3, 18), 1);
        }
    }
}

// Without the flag buffer it asked for, the filter sees every surface unflagged.
TEST_F(FrameFailures, MissingFlagBufferMeansNoSurfaceIsFlagged) {
    for (int m : {2, 3}) {
        plughost::FrameImage withFlags = grain_testing::syntheticFrame(kWidth, kHeight);
        plughost::FrameImage noFlags = grain_testing::syntheticFrame(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) withFlags.input(kBufferSurfaceFlags, x, y) = 0;
        noFlags.setHasFlags(false);
        EXPECT_EQ(process(mode(m), noFlags).pixels, process(mode(m), withFlags).pixels) << "mode " << m;
    }
}
