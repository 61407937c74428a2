// The oscillation laid over the item's channels, through the module file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "tests/support/motion/motion_module.h"
#include "tests/support/motion/pendulon_block.h"

using plughost::Vec3;
using testing_support::MotionInstance;
using testing_support::MotionModule;

namespace {

// Pi / 180 cut to nine decimals, and the module has to convert with the same value: at 30 degrees
// the full constant would differ by about 1.6e-8, more than the 1e-9 that expectNear allows.
constexpr double kDeg = 0.017453292;
const Vec3 kOwnPosition{1.0, 2.0, 3.0};
const Vec3 kOwnRotation{0.1, 0.2, 0.3};
const Vec3 kOwnScale{1.5, 1.5, 1.5};
// Takes the enable bits, the replace bits, the window's start and end, then by channel number:
// cycles per second, amplitude, phase in radians, damping, offset. Channels 0 to 2 are position, 3
// to 5 rotation and 6 to 8 scale; bit 9 of the enable bits selects the world position.
const auto block = testing_support::pendulonBlock;

class PendulonEvaluate : public ::testing::Test {
protected:
    PendulonEvaluate() {
        plughost::SceneItem& ball = module.host.scene.add(kItemObject, "Ball");
        ball.position.constant = kOwnPosition;
        ball.rotation.constant = kOwnRotation;
        ball.scale.constant = kOwnScale;
        item = ball.id;
    }

    // Makes a new instance for each call, so settings loaded for one case cannot reach the next.
    plughost::MotionResult run(const std::vector<std::string>& settings, double time) {
        MotionInstance instance(module.handler, item);
        instance.load(settings);
        return instance.evaluate(module.host.scene, item, time);
    }

    MotionModule module{"pendulon", "LW_Pendulon"};
    ItemID item = 0;
};

void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " component " << i;
}

}  // namespace

// Besides writing nothing, the module must not even read the item's channels in these cases. Bit 9
// alone enables no channel, and replace bits count only together with enable bits.
TEST_F(PendulonEvaluate, LeavesTheItemAloneWhenNothingActs) {
    struct Case {
        const char* why;
        std::vector<std::string> settings;
        double time;
    };
    const Case cases[] = {
        {"no channel enabled, replace bits set", block(0, 0x1FF, 0, 2, {}), 0.5},
        {"only the world bit set", block(0x200, 0x1FF, 0, 2, {}), 0.5},
        {"after the window", block(0x1FF, 0, 0, 2, {}), 2.01},
        {"before the window", block(0x1FF, 0, 1, 2, {}), 0.99},
    };
    for (const Case& c : cases) {
        plughost::MotionResult result = run(c.settings, c.time);
        EXPECT_TRUE(result.sets.empty()) << c.why;
        EXPECT_TRUE(result.gets.empty()) << c.why;
    }
}

// With n = (time - start) * frequency, the wave is amplitude * sin(2 pi n + phase) * (1 -
// damping)^n + offset for a damping from 0 to below 1. It is added to the item's own value, or
// takes its place where the replace bit is set. Rotation amplitudes and offsets are in degrees,
// the results in radians.
TEST_F(PendulonEvaluate, ChannelValuesFollowTheWave) {
    struct Case {
        const char* why;
        std::vector<std::string> settings;
        double time;
        Vec3 position, rotation, scale;
    };
    // 2.5 s at half a cycle per second is n = 1.25, where the sine is 1, leaving amplitude 2 times
    // 0.5^1.25, about 0.841.
    const double dampedY = 2.0 * std::pow(0.5, 1.25);
    // A damping of -0.5 turns the decay round: after two cycles the factor is 0.5^-2 = 4. With
    // start and end both 1, time 0 gives n = -1 and so 0.5^-1 = 2. At -1 the same inversion would
    // divide by zero, so dampings of -1, 1 and -7 all have to leave just the offset, 3.
    const Case cases[] = {
        {"heading raised by 10 degrees at a quarter cycle",
         block(1u << 3, 0, 0, 2, {{3, {1, 10, 0, 0, 0}}}),
         0.25,
         kOwnPosition,
         {0.1 + 10 * kDeg, 0.2, 0.3},
         kOwnScale},
        {"Y replaced by the damped wave at 1.25 cycles",
         block(1u << 1, 1u << 1, 0, 4, {{1, {0.5, 2, 0, 0.5, 0}}}),
         2.5,
         {1.0, dampedY, 3.0},
         kOwnRotation,
         kOwnScale},
        {"replace bit without enable bit keeps the own value",
         block(1u << 0, (1u << 0) | (1u << 2), 0, 2, {{0, {1, 1, 0, 0, 4}}, {2, {1, 5, 0, 0, 7}}}),
         0.25,
         {5.0, 2.0, 3.0},
         kOwnRotation,
         kOwnScale},
        {"at the window's end the wave still acts",
         block(1u << 6, 0, 0, 2, {{6, {0.125, 1, 0, 0, 0}}}),
         2.0,
         kOwnPosition,
         kOwnRotation,
         {2.5, 1.5, 1.5}},
        {"offset in degrees on pitch, replaced",
         block(1u << 4, 1u << 4, 0, 2, {{4, {1, 0, 0, 0, 30}}}),
         1.0,
         kOwnPosition,
         {0.1, 30 * kDeg, 0.3},
         kOwnScale},
        {"negative damping doubles per cycle",
         block(1u << 2, 1u << 2, 0, 4, {{2, {1, 1, 1.5707963268, -0.5, 0}}}),
         2.0,
         {1.0, 2.0, 4.0},
         kOwnRotation,
         kOwnScale},
        {"no window when the end is the start: before the start, damping grows",
         block(1u << 2, 1u << 2, 1, 1, {{2, {1, 1, 1.5707963268, 0.5, 0}}}),
         0.0,
         {1.0, 2.0, 2.0},
         kOwnRotation,
         kOwnScale},
        {"a damping of 1 all but removes the wave",
         block(1u << 0, 1u << 0, 0, 4, {{0, {1, 1, 1.5707963268, 1, 3}}}),
         1.0,
         {3.0, 2.0, 3.0},
         kOwnRotation,
         kOwnScale},
        {"a damping of -1 decays like 1",
         block(1u << 0, 1u << 0, 0, 4, {{0, {1, 1, 1.5707963268, -1, 3}}}),
         1.0,
         {3.0, 2.0, 3.0},
         kOwnRotation,
         kOwnScale},
        {"a damping beyond 1 decays like 1",
         block(1u << 0, 1u << 0, 0, 4, {{0, {1, 1, 1.5707963268, -7, 3}}}),
         1.0,
         {3.0, 2.0, 3.0},
         kOwnRotation,
         kOwnScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        plughost::MotionResult result = run(c.settings, c.time);
        expectNear(result.position, c.position, "position");
        expectNear(result.rotation, c.rotation, "rotation");
        expectNear(result.scale, c.scale, "scale");
    }
}

// Only a scale channel is enabled, yet position and rotation are also read and written back, in
// this fixed order.
TEST_F(PendulonEvaluate, ReadsAtTheEvaluationTimeAndWritesThreeQuantities) {
    plughost::MotionResult result = run(block(1u << 7, 0, 0, 2, {}), 0.75);
    ASSERT_EQ(result.gets.size(), 3u);
    EXPECT_EQ(result.gets[0].code, kParamPosition);
    EXPECT_EQ(result.gets[1].code, kParamRotation);
    EXPECT_EQ(result.gets[2].code, kParamScale);
    for (const plughost::ParamCall& get : result.gets) EXPECT_EQ(get.time, 0.75);
    ASSERT_EQ(result.sets.size(), 3u);
    EXPECT_EQ(result.sets[0].code, kParamPosition);
    EXPECT_EQ(result.sets[1].code, kParamRotation);
    EXPECT_EQ(result.sets[2].code, kParamScale);
}

TEST_F(PendulonEvaluate, WorldBitReadsWorldPositionAndWritesOwnCode) {
    plughost::SceneItem& arm = module.host.scene.add(kItemBone, "Arm", item);
    arm.position.constant = {0.5, 0.0, 0.0};
    ItemID bone = arm.id;
    // Without the parent's rotation, the bone's world position is a plain sum along the axes: 1.0
    // + 0.5 in x.
    module.host.scene.find(item)->rotation.constant = {0.0, 0.0, 0.0};
    MotionInstance instance(module.handler, bone);
    // The mask leaves bits 0 to 2 and bit 9: the three position channels, read in world space. An
    // amplitude of 0 reduces the x wave to its offset, 0.25.
    instance.load(block(0x3FF & ~0x1F8u, 0, 0, 2, {{0, {1, 0, 0, 0, 0.25}}}));
    plughost::MotionResult result = instance.evaluate(module.host.scene, bone, 0.5);
    ASSERT_FALSE(result.gets.empty());
    EXPECT_EQ(result.gets[0].code, kParamWorldPosition);
    ASSERT_FALSE(result.sets.empty());
    EXPECT_EQ(result.sets[0].code, kParamPosition);
    expectNear(result.position, {1.0 + 0.5 + 0.25, 2.0, 3.0}, "world position plus offset");
}

TEST_F(PendulonEvaluate, EvaluationChangesNoSetting) {
    MotionInstance instance(module.handler, item);
    instance.load(block(0x1FF, 0x0F0, 0, 2, {{3, {2, 5, 1, 0.25, 1}}}));
    std::vector<std::string> before = instance.save();
    // The last time lies past the window's end at 2, so the path that leaves the item alone is
    // covered too.
    for (double t : {0.0, 0.5, 1.0, 3.0}) instance.evaluate(module.host.scene, item, t);
    EXPECT_EQ(instance.save(), before);
}
