// Trailmate's twelve saved lines: exact text, align, sources and bad input.
#include "tests/module_files/trailmate/trailmate_fixture.h"
#include "tests/support/motion/saved_form_checks.h"

using namespace trailmate_test;
using testing_support::MotionInstance;

namespace {

// What an instance saves before anything is loaded into it. Mask 511 has the bits of all nine
// channels set (1 + 2 + 4 and so on up to 256), and each channel's source is its own number.
std::vector<std::string> defaults() {
    std::vector<std::string> lines{"Trailmate (none)", "Channels 511  0 1 2  3 4 5  6 7 8",
                                   "TimeSlip 0.0000 Randomize 0.0000 PathSlip 0.0000"};
    // Nine equal Scale lines, one for each channel, after the three lines above bring the block to
    // twelve.
    lines.insert(lines.end(), 9, "Scale 1.0000 Add 0.0000");
    return lines;
}

// This text must already be in the form that save writes, since the round trip compares it letter
// by letter: four decimals, and source 0 for channels 0 to 2, whose bits are clear in 1016 (8 + 16
// + 32 + 64 + 128 + 256 + 512).
std::vector<std::string> customBlock() {
    return {"Trailmate Leader",
            "Channels 1016  0 0 0  8 7 6  5 4 3",
            "TimeSlip 0.2500 Randomize 0.0000 PathSlip -1.5000 Align",
            "Scale 1.0000 Add 0.0000",
            "Scale 1.0000 Add 0.0000",
            "Scale 1.0000 Add 0.0000",
            "Scale 2.0000 Add 10.0000",
            "Scale -1.0000 Add 0.5000",
            "Scale 0.5000 Add 0.0000",
            "Scale 1.0000 Add 0.0000",
            "Scale 1.0000 Add 0.0000",
            "Scale 0.1000 Add -2.0000"};
}

}  // namespace

TEST_F(TrailmateTest, NewInstanceSavesTheDefaults) {
    MotionInstance instance(module.handler, followerID);
    EXPECT_EQ(instance.save(), defaults());
}

TEST_F(TrailmateTest, SavedLinesRoundTrip) {
    MotionInstance instance(module.handler, followerID);
    instance.load(customBlock());
    EXPECT_EQ(instance.save(), customBlock());
    // A second instance reads what the first one wrote, so the two directions are checked against
    // each other and not only against the constant.
    MotionInstance again(module.handler, followerID);
    again.load(instance.save());
    EXPECT_EQ(again.save(), customBlock());
}

// Each case is loaded over the custom block, so the saved text tells a field that was kept (path
// delay -1.5000) from one that was reset (sources back to 0 1 2 and so on).
TEST_F(TrailmateTest, LoadedLinesTakeTheirFields) {
    struct Case {
        const char* why;
        std::vector<std::string> lines;  // loaded over the custom block
        std::string channels, delays;    // the second and third saved lines
    };
    // The Channels and TimeSlip lines of the custom block, expected wherever a case's data leaves
    // them as they were.
    const std::string custom = customBlock()[1], aligned = customBlock()[2];
    // Example: mask 7 enables channels 0 to 2 only, so 8 7 6 stay and the other six sources are
    // saved as 0. In the refused case 9, -1 and 100 fall back to the channels' own numbers 0, 1
    // and 8, while the valid sources beside them load.
    const Case cases[] = {
        {"a short Channels line keeps every source its own channel",
         {"Trailmate Leader", "Channels 1016 5 5"},
         "Channels 1016  0 1 2  3 4 5  6 7 8",
         aligned},
        {"a block ending after the name still resets the sources",
         {"Trailmate Leader"},
         "Channels 1016  0 1 2  3 4 5  6 7 8",
         aligned},
        {"disabled channels get source 0",
         {"Trailmate Leader", "Channels 7  8 7 6  5 4 3  2 1 0"},
         "Channels 7  8 7 6  0 0 0  0 0 0",
         aligned},
        {"sources outside 0-8 are refused",
         {"Trailmate Leader", "Channels 511  9 -1 2  3 4 5  6 7 100"},
         "Channels 511  0 1 2  3 4 5  6 7 8",
         aligned},
        {"a TimeSlip line ending after the path delay clears align",
         {"Trailmate Leader", custom, "TimeSlip 1 Randomize 0 PathSlip 2"},
         custom,
         "TimeSlip 1.0000 Randomize 0.0000 PathSlip 2.0000"},
        {"another word after the path delay clears align",
         {"Trailmate Leader", custom, "TimeSlip 1 Randomize 0 PathSlip 2 align"},
         custom,
         "TimeSlip 1.0000 Randomize 0.0000 PathSlip 2.0000"},
        {"a TimeSlip line cut short keeps the rest",
         {"Trailmate Leader", custom, "TimeSlip 3"},
         custom,
         "TimeSlip 3.0000 Randomize 0.0000 PathSlip -1.5000"},
        {"empty lines before the block are skipped",
         {"", "", "Trailmate Leader", "Channels 1  0 0 0  0 0 0  0 0 0"},
         "Channels 1  0 0 0  0 0 0  0 0 0",
         aligned},
        {"an empty line inside takes the due line's place",
         {"Trailmate Leader", "", "TimeSlip 1 Randomize 0 PathSlip 2 Align"},
         "Channels 1016  0 1 2  3 4 5  6 7 8",
         "TimeSlip 1.0000 Randomize 0.0000 PathSlip 2.0000 Align"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MotionInstance instance(module.handler, followerID);
        instance.load(customBlock());
        instance.load(c.lines);
        std::vector<std::string> saved = instance.save();
        EXPECT_EQ(saved[1], c.channels);
        EXPECT_EQ(saved[2], c.delays);
        EXPECT_EQ(saved[6], customBlock()[6]) << "the Scale lines the data did not reach";
    }
}

// The helper is handed the custom block, and the instance must still save its defaults afterwards:
// a leader name or a mask of 1016 taken from it would show in the comparison.
TEST_F(TrailmateTest, OnlyTheLineModeIsReadOrWritten) {
    MotionInstance instance(module.handler, followerID);
    testing_support::expectOnlyLineMode(module.handler, instance.get(), customBlock());
    EXPECT_EQ(instance.save(), defaults());
}

TEST_F(TrailmateTest, MisbehavingHostReadsNeverOverrunOrHang) {
    MotionInstance instance(module.handler, followerID);
    testing_support::expectMisbehavingReadsHarmless(module.handler, instance.get());
    // Only the number of lines is checked, as the field values after such reads are left open.
    EXPECT_EQ(instance.save().size(), 12u);
}
