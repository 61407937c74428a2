// The tool's frame gets from the module what the tests' recording frame
// gets: the same bytes for every mode and region.
#include <gtest/gtest.h>

#include "plughost/filter/plain_frame.h"
#include "tests/support/filter_module.h"
#include "tests/support/synthetic_frame.h"

using testing_support::FilterModule;

// Runs the filter twice on the same input, once through the recording frame and once through the
// plain frame, and requires identical RGBA output for four modes, each with and without a region.
// The recording frame is processed first, and its input buffers are then copied into the plain
// one.
TEST(PlainFrame, TheModuleWritesWhatItWritesIntoTheRecordingFrame) {
    constexpr int kWidth = 97, kHeight = 61;
    for (const char* apply : {"APPLY=0", "APPLY=1", "APPLY=4", "APPLY=5"}) {
        for (bool region : {false, true}) {
            FilterModule filter;
            ASSERT_TRUE(filter.set({apply}));
            if (region) filter.setRegion(5, 3, 80, 50);
            plughost::FrameImage recording = grain_testing::syntheticFrame(kWidth, kHeight);
            filter.process(recording, 3);

            plughost::Image rgba{kWidth, kHeight, {}, 4};
            std::vector<uint8_t> flags;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // This relies on the four colour buffers having consecutive codes from
                    // kBufferRed on. The pixels are appended row by row, 97 * 61 * 4 = 23668 bytes
                    // in total.
                    for (int c = 0; c < 4; ++c) rgba.pixels.push_back(recording.input(kBufferRed + c, x, y));
                    flags.push_back(recording.input(kBufferSurfaceFlags, x, y));
                }
            }
            plughost::PlainFrame plain(std::move(rgba), flags);
            // Bit 0 of the filter's flags decides whether the plain frame offers surface flags, so
            // it is read after the mode has been set.
            plain.setHasFlags((filter.handler.flags(filter.instance) & 1u) != 0);
            FilterAccess access = plain.access(3, 3 / 30.0, 4 / 30.0, nullptr);
            filter.handler.process(filter.instance, &access);
            EXPECT_EQ(plain.output().pixels, recording.outputRGBA()) << apply << (region ? ", region" : "");
        }
    }
}
