// Pendulon's ten saved lines: exact text, round trips and bad input.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/motion/motion_module.h"
#include "tests/support/motion/saved_form_checks.h"

using testing_support::MotionInstance;
using testing_support::MotionModule;

namespace {

// Each line is in exactly the form the module writes, so saved lines can be compared as text. The
// masks are bit sums: 511 covers all nine channels, 56 = 8 + 16 + 32 channels 3 to 5. Line n + 1
// belongs to channel n.
const std::vector<std::string> kCustomBlock = {
    "Channels 511 56 0.03 4.50",
    " 0.5000000 2.0000000 0.7853982 0.4999500 -1.2500000",
    " 1.0000000 1.0000000 0.0000000 0.0000000 0.0000000",
    " 2.0000000 0.1000000 3.1415927 -0.2500000 0.0000000",
    " 1.0000000 10.0000000 0.0000000 0.0000000 45.0000000",
    " 1.0000000 1.0000000 0.0000000 0.0000000 0.0000000",
    " 1.0000000 1.0000000 0.0000000 0.0000000 0.0000000",
    " 0.2500000 0.3000000 0.0000000 0.9999000 1.0000000",
    " 1.0000000 1.0000000 0.0000000 0.0000000 0.0000000",
    " 4.0000000 0.0100000 6.2831853 0.0000000 0.0000000",
};

const std::string kDefaultChannel = " 1.0000000 1.0000000 0.0000000 0.0000000 0.0000000";

class PendulonSavedForm : public ::testing::Test {
protected:
    // Declared before instance, which is built from its handler and has to be destroyed first when
    // the fixture ends.
    MotionModule module{"pendulon", "LW_Pendulon"};
    MotionInstance instance{module.handler, 1};
};

}  // namespace

TEST_F(PendulonSavedForm, RoundTripGivesIdenticalLines) {
    instance.load(kCustomBlock);
    EXPECT_EQ(instance.save(), kCustomBlock);
    MotionInstance again(module.handler, 2);
    again.load(instance.save());
    EXPECT_EQ(again.save(), kCustomBlock);
}

TEST_F(PendulonSavedForm, TimesKeepTwoDecimals) {
    // 1.005 has no exact double; the nearest lies just below it, so two decimals give 1.00, not
    // 1.01.
    instance.load({"Channels 0 0 0.0333333 1.005"});
    EXPECT_EQ(instance.save()[0], "Channels 0 0 0.03 1.00");
}

TEST_F(PendulonSavedForm, EmptyLinesBeforeTheBlockAreSkipped) {
    std::vector<std::string> lines{"", "", ""};
    lines.insert(lines.end(), kCustomBlock.begin(), kCustomBlock.end());
    instance.load(lines);
    EXPECT_EQ(instance.save(), kCustomBlock);
}

TEST_F(PendulonSavedForm, EmptyLineInsideTakesTheDueLinesPlace) {
    // Header and channels 0 and 1. From the blank on, each line goes one channel further, and
    // channel 8's own line finds no place.
    std::vector<std::string> lines(kCustomBlock.begin(), kCustomBlock.begin() + 3);
    lines.push_back("");
    lines.insert(lines.end(), kCustomBlock.begin() + 3, kCustomBlock.end());
    instance.load(lines);
    std::vector<std::string> saved = instance.save();
    EXPECT_EQ(saved[2], kCustomBlock[2]);
    EXPECT_EQ(saved[3], kDefaultChannel) << "the empty line stood for channel 2";
    EXPECT_EQ(saved[4], kCustomBlock[3]) << "channel 2's line went to channel 3";
    EXPECT_EQ(saved[9], kCustomBlock[8]);
}

TEST_F(PendulonSavedForm, BadLinesLeaveTheirFieldsAsTheyWere) {
    instance.load(kCustomBlock);
    struct Case {
        const char* why;
        std::vector<std::string> lines;
        std::vector<std::string> expected;  // the first lines saved afterwards
    };
    const std::string overlong(5000, '7');
    // Fields are read left to right and reading stops at the first that fails, so "Channels 7"
    // changes one mask and " 9 8 x" two numbers. 4294967297 is 2^32 + 1 and keeps its low 32 bits,
    // 1. The overlong mask ends with every bit set, which is written as -1.
    const Case cases[] = {
        {"garbage header", {"Rubbish 1 2"}, {kCustomBlock[0]}},
        {"header cut after one mask", {"Channels 7"}, {"Channels 7 56 0.03 4.50"}},
        {"header keyword wrong case", {"channels 7 7 1 1"}, {kCustomBlock[0]}},
        {"overlong number", {"Channels " + overlong}, {"Channels -1 56 0.03 4.50"}},
        {"huge mask wraps to 32 bits", {"Channels 4294967297 0 0 0"}, {"Channels 1 0 0.00 0.00"}},
        {"channel line with two fields",
         {kCustomBlock[0], " 9 8 x"},
         {kCustomBlock[0], " 9.0000000 8.0000000 0.7853982 0.4999500 -1.2500000"}},
        {"channel line of letters", {kCustomBlock[0], "abc"}, {kCustomBlock[0], kCustomBlock[1]}},
        {"overlong channel line", {kCustomBlock[0], " " + overlong}, {kCustomBlock[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MotionInstance fresh(module.handler, 1);
        // Loaded first so that a kept field differs from a default one.
        fresh.load(kCustomBlock);
        fresh.load(c.lines);
        std::vector<std::string> saved = fresh.save();
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(saved[i], c.expected[i]) << "line " << i;
    }
}

TEST_F(PendulonSavedForm, NotANumberAndInfinityLoadWithoutHarm) {
    instance.load({"Channels 8 0 nan inf", " nan inf -inf 1e308 -1e308"});
    std::vector<std::string> saved = instance.save();
    ASSERT_EQ(saved.size(), 10u);
    // Only the ten lines and the return of each evaluation are checked; which values come out is
    // left open.
    plughost::SceneItem& ball = module.host.scene.add(kItemObject, "Ball");
    for (double t : {0.0, 1.0}) instance.evaluate(module.host.scene, ball.id, t);
}

TEST_F(PendulonSavedForm, ShortBlockKeepsTheRemainingChannels) {
    instance.load(kCustomBlock);
    // The second load covers the header and channel 0; channel 1 has to keep what the first load
    // gave it.
    instance.load({"Channels 1 1 0 2", " 3 3 3 0 3"});
    std::vector<std::string> saved = instance.save();
    EXPECT_EQ(saved[1], " 3.0000000 3.0000000 3.0000000 0.0000000 3.0000000");
    EXPECT_EQ(saved[2], kCustomBlock[2]);
}

TEST_F(PendulonSavedForm, OnlyTheLineModeIsReadOrWritten) {
    testing_support::expectOnlyLineMode(module.handler, instance.get(), kCustomBlock);
    // Still the defaults, so nothing of the block arrived in the modes the helper tried.
    EXPECT_EQ(instance.save()[0], "Channels 0 0 0.00 2.00");
}

TEST_F(PendulonSavedForm, MisbehavingHostReadsNeverOverrunOrHang) {
    testing_support::expectMisbehavingReadsHarmless(module.handler, instance.get());
}
