// One committed checksum per setting of a grained (and a degrained)
// reference frame: the module must write the same bytes on every target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/filter_module.h"
#include "tests/support/fnv1a.h"
#include "tests/support/synthetic_frame.h"

// Sends a synthetic 96 by 64 frame through a new module for each case and compares one sum over
// the whole RGBA output with a constant. The settings and the frame number, which may be negative,
// are the only things that differ between cases. A sum shows that some byte changed but not which
// one.
TEST(FrameChecksum, ReferenceFrameIsGrainedAlikeOnEveryTarget) {
    struct Case {
        std::vector<std::string> settings;
        int frame;
        uint64_t checksum;
    };
    const Case cases[] = {
        {{}, 3, 0xe442f4935e9fdd22ull},
        {{"APPLY=0", "SCALE=3.3", "CLIP=YES", "CLIP_SOFT=150", "W_CONST=6", "W_PROP=0.05", "R_CONST=9"},
         7,
         0x103171683a4c3cceull},
        {{"APPLY=2", "ANIMATE=NO", "G_PROP=0.3"}, 12, 0x85a53fb3538d5becull},
        {{"APPLY=3", "SCALE=1", "B_CONST=30"}, -4, 0x99eafc10047a7c2eull},
        {{"APPLY=5"}, 0, 0x36e6a9951c247913ull},
        {{"APPLY=5", "SCALE=10", "CLIP=YES"}, 0, 0xc0d2a84dd602cb1bull},
    };
    for (const Case& c : cases) {
        testing_support::FilterModule filter;
        ASSERT_TRUE(filter.set(c.settings));
        plughost::FrameImage frame = grain_testing::syntheticFrame(96, 64);
        filter.process(frame, c.frame);
        testing_support::Fnv1a sum;
        sum.add(frame.outputRGBA().data(), frame.outputRGBA().size());
        std::string settings;
        for (const std::string& s : c.settings) settings += s + " ";
        // On a mismatch the message gives the settings, the frame and the computed sum in hex, the
        // same form as the constants in the table.
        EXPECT_EQ(sum.value, c.checksum) << settings << "frame " << c.frame << ": 0x" << std::hex << sum.value;
    }
}
