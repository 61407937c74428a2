// "####" names a frame field as "%04d" does; other names are kept as given.
#include <gtest/gtest.h>

#include "plughost/images/frame_pattern.h"
#include "plughost/tool/sequence_names.h"

TEST(SequenceNames, HashRunsBecomeFrameFields) {
    struct Case {
        const char* name;
        const char* pattern;
        const char* frame12;  // the name of frame 12, when it is a pattern
    };
    const Case cases[] = {
        {"shot/in_####.png", "shot/in_%04d.png", "shot/in_0012.png"},
        {"in_#.png", "in_%d.png", "in_12.png"},
        {"100%_####.png", "100%%_%04d.png", "100%_0012.png"},
        {"in_%03d.png", "in_%03d.png", "in_012.png"},
        {"take#1_###.png", "take#1_###.png", ""},                // two runs: no pattern, kept
        {"in_%04d_##.png", "in_%04d_##.png", "in_0012_##.png"},  // the % field wins
        {"plain.png", "plain.png", ""},
    };
    for (const Case& c : cases) {
        const std::string pattern = printfFramePattern(c.name);
        EXPECT_EQ(pattern, c.pattern) << c.name;
        EXPECT_EQ(mayBeSequence(c.name), *c.frame12 != 0) << c.name;
        if (*c.frame12) {
            EXPECT_EQ(expandFramePattern(pattern, 12), c.frame12) << c.name;
        }
    }
}
