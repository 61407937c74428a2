// The controller's path measures and speed, and the cache that keeps
// forward playback cheap, through the module file.
#include <cmath>
#include <numbers>

#include "tests/module_files/rotaval/rotaval_fixture.h"

using namespace rotaval_test;
using testing_support::MotionInstance;

namespace {

// Stop with range and cycle both 0 to 10: the Cycler plays the controller's value itself.
Block measuring(int channel, const char* range = "Range 0.0000 to 10.0000") {
    return Block{.mask = 0x001, .channel = channel, .end = 0, .cycleEnd = 10.0, .range = range};
}

class RotavalPath : public RotavalTest {
public:
    // The Driver moves along `velocity` at all times, negative ones too, and
    // every position the module asks for is logged.
    void moveDriver(const Vec3& velocity, ItemID item = 0) {
        plughost::SceneItem& moving = item ? *module.host.scene.find(item) : driver();
        moving.position.function = [this, velocity](double t) {
            sampled.push_back(t);
            Vec3 position{};
            for (int i = 0; i < 3; ++i) position[i] = velocity[i] == 0.0 ? 0.0 : velocity[i] * t;
            return position;
        };
    }

    // The value the Cycler plays: its X after the evaluation.
    double played(const MotionInstance& instance, double time) {
        sampled.clear();
        return evaluate(instance, time).position[0];
    }

    std::vector<double> sampled;
};

}  // namespace

TEST_F(RotavalPath, PathMeasuresFollowTheDirections) {
    struct Case {
        const char* why;
        int channel;
        Vec3 velocity;
        double heading;
        double expected;  // after one second
    };
    const double quarterTurn = std::numbers::pi / 2.0;
    const Case cases[] = {
        {"length along X", 9, {2.0, 0.0, 0.0}, 0.0, 2.0},
        {"length of a diagonal", 9, {3.0, 0.0, 4.0}, 0.0, 5.0},
        {"forward progress along Z, heading 0", 10, {0.0, 0.0, 2.0}, 0.0, 2.0},
        {"no forward progress sideways", 10, {2.0, 0.0, 0.0}, 0.0, 0.0},
        {"forward progress along X, heading 90", 10, {2.0, 0.0, 0.0}, quarterTurn, 2.0},
        {"side slip along X, heading 0", 11, {2.0, 0.0, 0.0}, 0.0, 2.0},
        {"side slip against the right", 11, {-1.5, 0.0, 0.0}, 0.0, -1.5},
        {"climb", 12, {0.0, 2.0, 1.0}, 0.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MotionInstance instance(module.handler, cyclerID);
        instance.load(measuring(c.channel, "Range -10 to 10").lines());
        moveDriver(c.velocity);
        driver().rotation.constant = {c.heading, 0.0, 0.0};
        // Cycle 0 to 10 over the range -10 to 10: the Cycler plays 5 + v / 2.
        EXPECT_NEAR(played(instance, 1.0), 5.0 + c.expected / 2.0, 1e-9);
    }
}

TEST_F(RotavalPath, SpeedUsesTheLastSampleStep) {
    struct Case {
        double time, speed;
    };
    for (Case c : {Case{1.0, 3.0}, Case{0.005, 3.0}, Case{0.0, 0.0}, Case{-1.0, 0.0}}) {
        MotionInstance instance(module.handler, cyclerID);
        instance.load(measuring(13).lines());
        moveDriver({0.0, 3.0, 0.0});
        EXPECT_NEAR(played(instance, c.time), c.speed, 1e-9) << "at " << c.time;
    }
}

TEST_F(RotavalPath, WorldBitReadsTheWorldPosition) {
    plughost::SceneItem& base = module.host.scene.add(kItemObject, "Base");
    base.position.constant = {4.0, 0.0, 0.0};
    plughost::SceneItem& arm = module.host.scene.add(kItemBone, "Arm", base.id);
    arm.position.constant = {1.0, 0.0, 0.0};
    for (unsigned mask : {0x001u, 0x201u}) {
        MotionInstance instance(module.handler, cyclerID);
        Block block = measuring(0);
        block.controller = "Arm";
        block.mask = mask;
        instance.load(block.lines());
        EXPECT_NEAR(played(instance, 1.0), mask & 0x200 ? 5.0 : 1.0, 1e-9) << mask;
    }
}

TEST_F(RotavalPath, ForwardPlaybackMeasuresOnlyTheNewFrame) {
    MotionInstance instance(module.handler, cyclerID);
    instance.load(measuring(9).lines());
    moveDriver({2.0, 0.0, 0.0});
    const double frame = 1.0 / 30.0;
    for (int f = 0; f < 60; ++f) played(instance, f * frame);
    EXPECT_NEAR(played(instance, 2.0), 4.0, 1e-9);
    // From the previous frame, every 0.0075 seconds, then the frame itself.
    const double expected[] = {59 * frame,          59 * frame + 0.0075, 59 * frame + 0.015,
                               59 * frame + 0.0225, 59 * frame + 0.03,   2.0};
    ASSERT_EQ(sampled.size(), std::size(expected));
    for (size_t i = 0; i < sampled.size(); ++i) EXPECT_NEAR(sampled[i], expected[i], 1e-12) << i;
}

TEST_F(RotavalPath, TimeGoneBackRebuildsTheCacheASecondEarlier) {
    MotionInstance instance(module.handler, cyclerID);
    instance.load(measuring(9).lines());
    moveDriver({2.0, 0.0, 0.0});
    for (int f = 0; f <= 60; ++f) played(instance, f / 30.0);

    // The measure from 0 to -0.5 (one sample, length 1) plus -0.5 to 0.5 (length 2).
    EXPECT_NEAR(played(instance, 0.5), 3.0, 1e-9);
    EXPECT_EQ(sampled.front(), 0.0);
    EXPECT_EQ(sampled[1], -0.5);
    // The cache keeps the time -0.5: the next evaluations measure from there.
    EXPECT_NEAR(played(instance, 0.5), 3.0, 1e-9);
    EXPECT_EQ(sampled.front(), -0.5);
    EXPECT_NEAR(played(instance, 0.6), 3.2, 1e-9);
    EXPECT_EQ(sampled.front(), -0.5);
    EXPECT_NEAR(played(instance, 0.7), 3.4, 1e-9);
    EXPECT_NEAR(sampled.front(), 0.6, 1e-12) << "time passed every evaluation: the cache moved on";
}

TEST_F(RotavalPath, CacheMovesOnlyPastTheLatestEvaluationOfAnyInstance) {
    MotionInstance ahead(module.handler, cyclerID), behind(module.handler, cyclerID);
    ahead.load(measuring(9).lines());
    behind.load(measuring(9).lines());
    moveDriver({2.0, 0.0, 0.0});
    played(ahead, 2.0);
    EXPECT_NEAR(played(behind, 1.0), 2.0, 1e-9);
    EXPECT_NEAR(played(behind, 1.0), 2.0, 1e-9);
    EXPECT_EQ(sampled.front(), 0.0) << "the evaluation at 1 came after one at 2: nothing was cached";
    // Without the other instance ahead, an evaluation at the cached time samples nothing.
    MotionInstance alone(module.handler, cyclerID);
    alone.load(measuring(9).lines());
    played(alone, 3.0);
    EXPECT_NEAR(played(alone, 3.0), 6.0, 1e-9);
    EXPECT_EQ(sampled.size(), 0u);
}

TEST_F(RotavalPath, HugeAndInfiniteTimesMeasureInBoundedSamples) {
    // Stop over 0 to 4e9 with the cycle 0 to 10: the Cycler plays 10 / 4e9 of the path length.
    MotionInstance instance(module.handler, cyclerID);
    instance.load(measuring(9, "Range 0 to 4000000000").lines());
    moveDriver({2.0, 0.0, 0.0});
    struct Step {
        const char* why;
        double time, played;
    };
    const Step steps[] = {
        {"a billion seconds at once", 1e9, 5.0},
        {"back from there: measured again from 0", 5e8, 2.5},
        {"infinite time", INFINITY, 10.0},
    };
    for (const Step& s : steps) {
        EXPECT_NEAR(played(instance, s.time), s.played, 1e-6) << s.why;
        EXPECT_LT(sampled.size(), 1000000u) << s.why;
    }
}
