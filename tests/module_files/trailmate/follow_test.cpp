// The follower's channels from the leader's, through the module file.
#include <cmath>
#include <numbers>

#include "tests/module_files/trailmate/trailmate_fixture.h"

using namespace trailmate_test;
using testing_support::MotionInstance;

namespace {

constexpr double kToRadians = 0.0174533;
// Both factors are rounded, and the tests compare with the rounded values. A bank of 0.1 gives
// 5.7295755 degrees with this one but about 5.7295780 with the exact factor, a difference of
// 2.5e-6 that is more than the 1e-6 allowed for positions.
constexpr double kToDegrees = 57.295755;
const double kQuarterTurn = std::numbers::pi / 2.0;

// Only destination channel `channel` follows, from `source`.
Block single(int channel, int source, double multiplier = 1.0, double addend = 0.0) {
    Block block;
    block.mask = 1u << channel;
    block.sources[channel] = source;
    block.multipliers[channel] = multiplier;
    block.addends[channel] = addend;
    return block;
}

}  // namespace

// Each leader channel changes at its own rate or has its own constant, so a mix-up of channels or
// a wrong sampling time shows in the numbers. At 0.75 the position is {0.75, 2 * 0.75, -0.75}.
TEST_F(TrailmateTest, DefaultsTakeTheLeadersMotionAtTheSameTime) {
    leader().position.function = [](double t) { return Vec3{t, 2 * t, -t}; };
    leader().rotation.function = [](double t) { return Vec3{0.1 * t, 0.2 * t, 0.3 * t}; };
    leader().scale.function = [](double t) { return Vec3{1 + t, 1, 2}; };
    MotionInstance instance(module.handler, followerID);
    instance.load(Block{}.lines());
    plughost::MotionResult result = evaluate(instance, 0.75);
    expectNear(result.position, {0.75, 1.5, -0.75}, "position");
    expectNear(result.rotation, {0.075, 0.15, 0.225}, "rotation");
    expectNear(result.scale, {1.75, 1.0, 2.0}, "scale");
}

TEST_F(TrailmateTest, ChannelsAreConvertedScaledAndShifted) {
    leader().position.constant = {0.5, -2.0, 4.0};
    leader().rotation.constant = {0.3, 0.2, 0.1};
    leader().scale.constant = {3.0, 1.0, 1.0};
    struct Case {
        const char* why;
        Block block;
        Vec3 position, rotation, scale;
    };
    // A factor applies only where an angle meets a position or a scale. The first case gives 0.5 *
    // 2 = 1 degree plus 10, so 11 degrees in radians: the addend of a rotation channel is in
    // degrees. Bank to position Y goes the other way, 0.1 radians to about 5.73. Heading to pitch
    // stays in radians, 0.3 * -1. Position and scale mix as plain numbers: 4 * 0.5 + 1 = 3 and 3 -
    // 1 = 2.
    const Case cases[] = {
        {"heading from position X, times 2, plus 10 degrees",
         single(3, 0, 2.0, 10.0),
         kOwnPosition,
         {0.5 * kToRadians * 2.0 + 10.0 * kToRadians, 0.2, 0.3},
         kOwnScale},
        {"position Y from bank, in degrees", single(1, 5), {1.0, 0.1 * kToDegrees, 3.0}, kOwnRotation, kOwnScale},
        {"pitch from heading: no conversion", single(4, 3, -1.0), kOwnPosition, {0.1, -0.3, 0.3}, kOwnScale},
        {"scale Z from position Z plus 1", single(8, 2, 0.5, 1.0), kOwnPosition, kOwnRotation, {1.5, 1.5, 3.0}},
        {"position X from scale X", single(0, 6, 1.0, -1.0), {2.0, 2.0, 3.0}, kOwnRotation, kOwnScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MotionInstance instance(module.handler, followerID);
        instance.load(c.block.lines());
        plughost::MotionResult result = evaluate(instance, 1.0);
        expectNear(result.position, c.position, "position", 1e-6);
        expectNear(result.rotation, c.rotation, "rotation", 1e-7);
        expectNear(result.scale, c.scale, "scale");
    }
}

TEST_F(TrailmateTest, TimeDelaySamplesTheLeaderEarlierButNotBeforeZero) {
    // At 4 units a second along X, the follower's X divided by 4 is the time at which the leader
    // was sampled.
    moveLeader({4.0, 0.0, 0.0});
    struct Case {
        const char* delays;
        double time, leaderTime;
    };
    // The sampling time is the current time less TimeSlip. The first case would come to 0.2 - 0.5
    // = -0.3 and is held at 0, while the last subtracts a negative delay and looks ahead to 1.5.
    const Case cases[] = {
        {"TimeSlip 0.5000 Randomize 0.0000 PathSlip 0.0000", 0.2, 0.0},
        {"TimeSlip 0.2500 Randomize 0.0000 PathSlip 0.0000", 1.0, 0.75},
        {"TimeSlip -0.5000 Randomize 0.0000 PathSlip 0.0000", 1.0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delays);
        Block block;
        block.delays = c.delays;
        MotionInstance instance(module.handler, followerID);
        instance.load(block.lines());
        EXPECT_NEAR(evaluate(instance, c.time).position[0], 4.0 * c.leaderTime, 1e-9);
    }
}

TEST_F(TrailmateTest, AlignFacesAlongTheLeadersTravel) {
    // Heading and pitch are set to 1.0 so that a value taken from the leader's rotation instead of
    // its travel would stand out. The bank of 0.25 must still come through.
    leader().rotation.constant = {1.0, 1.0, 0.25};
    struct Case {
        const char* why;
        Vec3 velocity;
        double heading, pitch;
    };
    // Heading is 0 along +Z and grows toward +X. Straight up and standing still have no horizontal
    // direction to take a heading from, and both are expected to give 0.
    const Case cases[] = {
        {"along +Z", {0.0, 0.0, 3.0}, 0.0, 0.0},
        {"along +X", {2.0, 0.0, 0.0}, kQuarterTurn, 0.0},
        {"along -X", {-2.0, 0.0, 0.0}, -kQuarterTurn, 0.0},
        {"straight up", {0.0, 5.0, 0.0}, 0.0, kQuarterTurn},
        {"standing still", {0.0, 0.0, 0.0}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        moveLeader(c.velocity);
        Block block;
        block.delays = "TimeSlip 0.0000 Randomize 0.0000 PathSlip 0.0000 Align";
        MotionInstance instance(module.handler, followerID);
        instance.load(block.lines());
        expectNear(evaluate(instance, 1.0).rotation, {c.heading, c.pitch, 0.25}, "rotation");
    }
}

TEST_F(TrailmateTest, WorldBitReadsWorldPositionsAndWritesTheOwnCode) {
    plughost::SceneItem& base = module.host.scene.add(kItemObject, "Base");
    base.position.constant = {4.0, 0.0, 0.0};
    // The arm is a child of the base, so its own position is 1 while its world position is 4 + 1 =
    // 5. Reading the wrong one would give X = 1.
    plughost::SceneItem& arm = module.host.scene.add(kItemBone, "Arm", base.id);
    arm.position.constant = {1.0, 0.0, 0.0};
    Block block = single(0, 0);
    block.leader = "Arm";
    // Added to the channel bit, so the mask is 0x201. Y and Z are not followed and keep the
    // follower's 2 and 3.
    block.mask |= 0x200;
    MotionInstance instance(module.handler, followerID);
    instance.load(block.lines());
    plughost::MotionResult result = evaluate(instance, 1.0);
    // Stops the test before an empty list is indexed; the same holds for the sets below.
    ASSERT_FALSE(result.gets.empty());
    EXPECT_EQ(result.gets[0].code, kParamWorldPosition);
    ASSERT_FALSE(result.sets.empty());
    EXPECT_EQ(result.sets[0].code, kParamPosition);
    expectNear(result.position, {5.0, 2.0, 3.0}, "position");
}

TEST_F(TrailmateTest, CameraLeaderLeavesTheScaleOutAndFeedsScaleSourcesWithOne) {
    module.host.scene.find(camID)->position.constant = {7.0, 8.0, 9.0};
    Block block;
    block.leader = "Cam";
    // Position X and Z are fed from the scale channels, which a camera leader replaces with 1: X
    // is 1 * 2 = 2 and Z is 1 + 0.5 = 1.5. Y follows the camera's own 8.
    block.sources = {6, 1, 8, 3, 4, 5, 6, 7, 8};
    block.multipliers[0] = 2.0;
    block.addends[2] = 0.5;
    MotionInstance instance(module.handler, followerID);
    instance.load(block.lines());
    plughost::MotionResult result = evaluate(instance, 1.0);
    for (const plughost::ParamCall& get : result.gets) EXPECT_NE(get.code, kParamScale);
    // The scale channels are still enabled in the block, yet no third call may come for them, and
    // the follower's scale stays its own.
    ASSERT_EQ(result.sets.size(), 2u);
    EXPECT_EQ(result.sets[0].code, kParamPosition);
    EXPECT_EQ(result.sets[1].code, kParamRotation);
    expectNear(result.position, {2.0, 8.0, 1.5}, "position");
    expectNear(result.scale, kOwnScale, "scale");
}

TEST_F(TrailmateTest, NoChannelEnabledLeavesTheItemAlone) {
    // The channels are the low nine bits, 0x1FF. The second mask has just the world bit and the
    // third just the bits above it, so a test for a nonzero mask would wrongly go on to read the
    // leader.
    for (unsigned mask : {0x000u, 0x200u, 0xFFFFFC00u}) {
        Block block;
        block.mask = mask;
        MotionInstance instance(module.handler, followerID);
        instance.load(block.lines());
        plughost::MotionResult result = evaluate(instance, 1.0);
        EXPECT_TRUE(result.gets.empty()) << mask;
        EXPECT_TRUE(result.sets.empty()) << mask;
    }
}
