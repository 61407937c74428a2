// Rotaval's four saved lines: exact text, degrees, refused values and bad input.
#include "tests/module_files/rotaval/rotaval_fixture.h"
#include "tests/support/motion/saved_form_checks.h"

using namespace rotaval_test;
using testing_support::MotionInstance;

namespace {

// What an instance saves with nothing loaded. 511 is 0x1FF, all nine channel bits without the
// world bit.
const std::vector<std::string> kDefaults = {"Rotaval (none)", "Channels 511 0 1", "Times 0.0000 to 1.0000",
                                            "Range 0.0000 to 1.0000"};

// Each field differs from its default, so a value that was lost or reset shows up. 519 is 0x207:
// X, Y, Z and world coordinates. Channel 11 is not a rotation, so its range has four decimals and
// no degrees.
const std::vector<std::string> kCustomBlock = {"Rotaval Driver", "Channels 519 11 2", "Times 0.5000 to 2.2500",
                                               "Range -1.5000 to 12.0000"};

// Loads the blocks one after another into the same instance. A later block therefore lies over the
// earlier one, and fields it does not set keep the earlier values.
std::vector<std::string> loadedThenSaved(const testing_support::MotionModule& module,
                                         const std::vector<std::vector<std::string>>& blocks) {
    MotionInstance instance(module.handler, 1);
    for (const auto& block : blocks) instance.load(block);
    return instance.save();
}

}  // namespace

TEST_F(RotavalTest, NewInstanceSavesTheDefaults) {
    MotionInstance instance(module.handler, cyclerID);
    EXPECT_EQ(instance.save(), kDefaults);
}

TEST_F(RotavalTest, SavedLinesRoundTrip) {
    // Channel 4 is a rotation, so the range is written in degrees with three decimals and passes
    // through radians on the way.
    const std::vector<std::string> degrees = {"Rotaval Driver", "Channels 1023 4 0", "Times 0.0000 to 1.0000",
                                              "Range -45.000 to 90.000"};
    for (const auto& block : {kCustomBlock, degrees}) {
        std::vector<std::string> saved = loadedThenSaved(module, {block});
        EXPECT_EQ(saved, block);
        // A second pass over the saved text shows that rounding does not creep from one save to
        // the next.
        EXPECT_EQ(loadedThenSaved(module, {saved}), block);
    }
}

TEST_F(RotavalTest, LoadedLinesTakeTheirFields) {
    struct Case {
        const char* why;
        std::vector<std::string> lines;  // loaded over kCustomBlock
        std::vector<std::string> saved;
    };
    // Lines are matched by position. A refused controller channel leaves the rest of its line in
    // force: with 7 14 0 the mask and end behaviour are taken and channel 11 stays. End behaviour
    // 5 is kept as given. The huge mask is 2^32 + 7 and leaves 7. A line that parses in part sets
    // only the fields before the stop, so Times 3 x changes From alone. The first line gives its
    // name even after Xotaval, while Whatever 7 9 0 leaves the channel values as they were.
    const Case cases[] = {
        {"empty lines before the block are skipped",
         {"", "", "Rotaval Lamp", "Channels 7 9 0"},
         {"Rotaval Lamp", "Channels 7 9 0", kCustomBlock[2], kCustomBlock[3]}},
        {"an empty line inside takes the due line's place",
         {"Rotaval Lamp", "", "Channels 7 9 0"},
         {"Rotaval Lamp", kCustomBlock[1], "Times 0.5000 to 2.2500", kCustomBlock[3]}},
        {"controller channel 14 is refused",
         {"Rotaval Driver", "Channels 7 14 0"},
         {"Rotaval Driver", "Channels 7 11 0", kCustomBlock[2], kCustomBlock[3]}},
        {"controller channel -1 is refused",
         {"Rotaval Driver", "Channels 7 -1 0"},
         {"Rotaval Driver", "Channels 7 11 0", kCustomBlock[2], kCustomBlock[3]}},
        {"controller channel 13 is taken",
         {"Rotaval Driver", "Channels 7 13 5"},
         {"Rotaval Driver", "Channels 7 13 5", kCustomBlock[2], kCustomBlock[3]}},
        {"a huge mask wraps to 32 bits",
         {"Rotaval Driver", "Channels 4294967303"},
         {"Rotaval Driver", "Channels 7 11 2", kCustomBlock[2], kCustomBlock[3]}},
        {"fields that do not parse keep their values",
         {"Rotaval Driver", "Channels x", "Times 3 x", "Range"},
         {"Rotaval Driver", kCustomBlock[1], "Times 3.0000 to 2.2500", kCustomBlock[3]}},
        {"keywords are not compared",
         {"Xotaval Lamp", "Whatever 7 9 0"},
         {"Rotaval Lamp", kCustomBlock[1], kCustomBlock[2], kCustomBlock[3]}},
    };
    // Every case starts from kCustomBlock in a new instance, so no case sees what another one
    // loaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(loadedThenSaved(module, {kCustomBlock, c.lines}), c.saved);
    }
}

TEST_F(RotavalTest, RotationRangesAreConvertedOnlyWhereRead) {
    // The Heading channel's range comes in degrees; a To the line lacks keeps its radians.
    std::vector<std::string> saved = loadedThenSaved(
        module, {{"Rotaval Driver", "Channels 511 3 1", "Times 0 to 1", "Range 30"}});
    // From is read as 30 degrees. The missing To stays at its default of 1 radian, which is
    // written as 57.296 degrees; converting it on loading as well would give 1.000.
    EXPECT_EQ(saved[3], "Range 30.000 to 57.296");
}

TEST_F(RotavalTest, OnlyTheLineModeIsReadOrWritten) {
    MotionInstance instance(module.handler, cyclerID);
    testing_support::expectOnlyLineMode(module.handler, instance.get(), kCustomBlock);
    // The custom block was offered in the modes that must be ignored, so a single accepted line
    // would show here as a difference from the defaults.
    EXPECT_EQ(instance.save(), kDefaults);
}

TEST_F(RotavalTest, MisbehavingHostReadsNeverOverrunOrHang) {
    MotionInstance instance(module.handler, cyclerID);
    testing_support::expectMisbehavingReadsHarmless(module.handler, instance.get());
    // Only the number of lines is checked, as the point is that the instance can still be saved
    // afterwards.
    EXPECT_EQ(instance.save().size(), 4u);
}
