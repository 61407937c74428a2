// The controller's value mapped onto the Cycler's own animation, through the module file.
#include <cmath>
#include <numbers>
#include <span>

#include "tests/module_files/rotaval/rotaval_fixture.h"

using namespace rotaval_test;
using testing_support::MotionInstance;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

struct CycleCase {
    const char* why;
    Block block;
    double controllerX;
    double played;  // the time of the Cycler's own animation it shows
};

// Each case gets a new instance, so no state carries over, while the fixture's controller is
// simply moved. The evaluation time of 5.0 differs from every expected time, so an item that
// merely kept its own motion would fail.
void expectCycleCases(RotavalTest& test, std::span<const CycleCase> cases) {
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.why);
        MotionInstance instance(test.module.handler, test.cyclerID);
        instance.load(c.block.lines());
        test.driver().position.constant = {c.controllerX, 0.0, 0.0};
        expectPlayedAt(test.evaluate(instance, 5.0), c.played);
    }
}

}  // namespace

TEST_F(RotavalTest, ControllerValuesPlayTheCycle) {
    // End 0 holds the value at the nearer edge of the range: -3 plays the cycle's start and 12 its
    // end. Inside, 5 is halfway from 0 to 10 and plays 1.0, halfway through the two seconds.
    Block stop{.end = 0, .cycleEnd = 2.0, .range = "Range 0.0000 to 10.0000"};
    // End 2 runs back after the top: 1.25 is 0.25 past it and plays 0.75.
    Block pingPong{.end = 2};
    // Neither start is 0, so leaving out one of the offsets shows: 3 is halfway from 2 to 4 and
    // must play 2.0, halfway from 1 to 3.
    Block shifted{.cycleStart = 1.0, .cycleEnd = 3.0, .range = "Range 2.0000 to 4.0000"};
    Block otherEnd{.end = 7};
    // Repeating below the range still runs forward: -2.25 is 0.75 above -3, so it plays 0.75 and
    // not 0.25.
    const CycleCase cases[] = {
        {"defaults repeat: X 2.25 plays 0.25", Block{}, 2.25, 0.25},
        {"defaults repeat below the range", Block{}, -2.25, 0.75},
        {"stop below the range", stop, -3.0, 0.0},
        {"stop inside the range", stop, 5.0, 1.0},
        {"stop above the range", stop, 12.0, 2.0},
        {"ping-pong inside", pingPong, 0.25, 0.25},
        {"ping-pong swings back above", pingPong, 1.25, 0.75},
        {"ping-pong below", pingPong, -0.25, 0.25},
        {"range and cycle away from 0", shifted, 3.0, 2.0},
        {"an unknown end behaviour repeats", otherEnd, 1.5, 0.5},
    };
    expectCycleCases(*this, cases);
}

TEST_F(RotavalTest, ValuesFarBelowTheRangeWrapWithoutBillionsOfAdditions) {
    // 0.5 and 1.0 divide 1e9 exactly, so -1e9 - 0.125 lies 0.375 into a
    // Repeat period and 0.875 into a Ping-Pong double period (0.125 back).
    Block repeat{.range = "Range 0.0000 to 0.5000"};
    Block pingPong{.end = 2, .range = "Range 0.0000 to 0.5000"};
    // The range is 0.5 long and the cycle lasts one second, so 0.375 / 0.5 plays 0.75 and 0.125 /
    // 0.5 plays 0.25.
    const CycleCase cases[] = {
        {"repeat", repeat, -1e9 - 0.125, 0.75},
        {"ping-pong", pingPong, -1e9 - 0.125, 0.25},
    };
    expectCycleCases(*this, cases);
    MotionInstance endless(module.handler, cyclerID);
    endless.load(repeat.lines());
    // Infinity has no place within a period, so no played time is expected, only that the
    // evaluation returns with its three writes.
    driver().position.constant = {-INFINITY, 0.0, 0.0};
    EXPECT_EQ(evaluate(endless, 5.0).sets.size(), 3u) << "an infinite value ends as well";
}

TEST_F(RotavalTest, RangeWhoseToIsNotAboveFromLeavesTheItemAlone) {
    for (const char* range :
         {"Range 1.0000 to 1.0000", "Range 2.0000 to 1.0000", "Range nan to 1.0000", "Range 0.0000 to nan"}) {
        for (int end : {0, 1, 2}) {
            MotionInstance instance(module.handler, cyclerID);
            instance.load(Block{.end = end, .range = range}.lines());
            driver().position.constant = {-5.0, 0.0, 0.0};
            plughost::MotionResult result = evaluate(instance, 0.5);
            EXPECT_TRUE(result.sets.empty()) << range << ", end " << end;
        }
    }
}

TEST_F(RotavalTest, HeadingRangeIsGivenInDegrees) {
    MotionInstance instance(module.handler, cyclerID);
    instance.load(Block{.channel = 3, .range = "Range 0.000 to 90.000"}.lines());
    // The controller's rotation is in radians and the saved range in degrees. 45 degrees is
    // halfway to 90, so the one-second cycle plays 0.5.
    driver().rotation.constant = {45.0 * kDegree, 0.0, 0.0};
    expectPlayedAt(evaluate(instance, 5.0), 0.5, 1e-6);
}

TEST_F(RotavalTest, ControllerChannelsReadPositionRotationAndScale) {
    driver().position.constant = {0.1, 0.2, 0.3};
    driver().rotation.constant = {0.4, 0.5, 0.6};
    driver().scale.constant = {0.7, 0.8, 0.9};
    for (int channel = 0; channel < 9; ++channel) {
        SCOPED_TRACE(channel);
        MotionInstance instance(module.handler, cyclerID);
        // The rotation channels' range is given in degrees: about 0 to 1 radian.
        bool rotation = channel >= 3 && channel <= 5;
        instance.load(
            Block{.channel = channel, .range = rotation ? "Range 0.000 to 57.29578" : "Range 0 to 1"}.lines());
        expectPlayedAt(evaluate(instance, 5.0), 0.1 * (channel + 1), 1e-6);
    }
}

TEST_F(RotavalTest, OnlyTheMaskedChannelsFollowTheCycle) {
    MotionInstance instance(module.handler, cyclerID);
    // Bits 0 to 2 are the position channels. Those follow the controller to 0.25, while rotation
    // and scale stay at the evaluation time, 0.75.
    instance.load(Block{.mask = 0x007}.lines());
    driver().position.constant = {0.25, 0.0, 0.0};
    plughost::MotionResult result = evaluate(instance, 0.75);
    expectNear(result.position, ownPosition(0.25), "position");
    expectNear(result.rotation, ownRotation(0.75), "rotation");
    expectNear(result.scale, ownScale(0.75), "scale");
}

TEST_F(RotavalTest, ReadsAtBothTimesInOrderAndWritesThreeQuantities) {
    MotionInstance instance(module.handler, cyclerID);
    instance.load(Block{}.lines());
    driver().position.constant = {0.25, 0.0, 0.0};
    plughost::MotionResult result = evaluate(instance, 0.75);
    // The item's values at the evaluation time are read first, then those at the played time in
    // the opposite order. The list pins the sequence as well as the times.
    const std::pair<int, double> expectedGets[] = {{kParamRotation, 0.75}, {kParamPosition, 0.75},
                                                   {kParamScale, 0.75},    {kParamScale, 0.25},
                                                   {kParamPosition, 0.25}, {kParamRotation, 0.25}};
    ASSERT_EQ(result.gets.size(), std::size(expectedGets));
    for (size_t i = 0; i < result.gets.size(); ++i) {
        EXPECT_EQ(result.gets[i].code, expectedGets[i].first) << "get " << i;
        EXPECT_DOUBLE_EQ(result.gets[i].time, expectedGets[i].second) << "get " << i;
    }
    ASSERT_EQ(result.sets.size(), 3u);
    EXPECT_EQ(result.sets[0].code, kParamPosition);
    EXPECT_EQ(result.sets[1].code, kParamRotation);
    EXPECT_EQ(result.sets[2].code, kParamScale);
}

TEST_F(RotavalTest, LightControllerLeavesTheScaleAlone) {
    MotionInstance instance(module.handler, cyclerID);
    instance.load(Block{.controller = "Lamp"}.lines());
    lamp().position.constant = {0.25, 0.0, 0.0};
    plughost::MotionResult result = evaluate(instance, 0.75);
    // The block's mask is the default one, so it is the light as controller that keeps scale out
    // of both the reads and the writes.
    for (const plughost::ParamCall& get : result.gets) EXPECT_NE(get.code, kParamScale);
    for (const plughost::ParamCall& set : result.sets) EXPECT_NE(set.code, kParamScale);
    EXPECT_EQ(result.sets.size(), 2u);
    expectNear(result.position, ownPosition(0.25), "position");
    expectNear(result.scale, ownScale(0.75), "scale");
}

TEST_F(RotavalTest, NothingToCycleLeavesTheItemAlone) {
    // None of these masks has a bit from 0 to 8, the nine motion channels: the first is empty, the
    // second holds only bit 9, world coordinates, and the third only bits 10 and up. The item must
    // then not even be read.
    for (unsigned mask : {0x000u, 0x200u, 0xFFFFFC00u}) {
        MotionInstance instance(module.handler, cyclerID);
        instance.load(Block{.mask = mask}.lines());
        plughost::MotionResult result = evaluate(instance, 0.5);
        EXPECT_TRUE(result.sets.empty()) << mask;
        EXPECT_TRUE(result.gets.empty()) << mask;
    }
}
