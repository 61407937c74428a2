// The path delay: a walk along the leader's path, with a step the module
// keeps from one evaluation to the next, through the module file.
#include <cmath>

#include "tests/module_files/trailmate/trailmate_fixture.h"

using namespace trailmate_test;
using testing_support::MotionInstance;

namespace {

Block withPathDelay(const char* pathDelay) {
    Block block;
    block.delays = std::string("TimeSlip 0.0000 Randomize 0.0000 PathSlip ") + pathDelay;
    return block;
}

}  // namespace

TEST_F(TrailmateTest, PathDelayAtConstantSpeedIsTheDistanceBehind) {
    moveLeader({4.0, 0.0, 0.0});
    MotionInstance instance(module.handler, followerID);
    instance.load(withPathDelay("2.0000").lines());
    // Steps of 0.0025 s cover 0.01 each: 200 samples reach 2, one step beyond
    // the last one T lies 0.5025 s before t.
    EXPECT_NEAR(evaluate(instance, 3.0).position[0], 4.0 * (3.0 - 0.5025), 1e-6);
    EXPECT_LT(leaderSamples, 220u);
}

TEST_F(TrailmateTest, NegativePathDelayLooksAhead) {
    moveLeader({4.0, 0.0, 0.0});
    struct Case {
        const char* pathDelay;
        double ahead;  // seconds past t
    };
    const Case cases[] = {
        {"-1.0000", 0.25 + 0.00125},  // steps of 0.00125 s: reached, then one step beyond
        {"-100.0000", 3.0},           // steps of 0.125 s stop at the 3 seconds
        {"-10000.0000", 12.5},        // a single step of 3 seconds or more is taken as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathDelay);
        MotionInstance instance(module.handler, followerID);
        instance.load(withPathDelay(c.pathDelay).lines());
        EXPECT_NEAR(evaluate(instance, 1.0).position[0], 4.0 * (1.0 + c.ahead), 1e-5);
    }
}

TEST_F(TrailmateTest, StillLeaderWalksWithTheLatestMovingLeadersStep) {
    // "Still" moved at speed 10 until 1 s and stands since: at 2 s its speed
    // is 0, so the walk takes the module's step; 0.5123 is covered a little
    // before 0.95 s, and T lies a step beyond the sample that got there.
    plughost::SceneItem& still = module.host.scene.add(kItemObject, "Still");
    still.position.function = [](double t) { return Vec3{10.0 * std::min(t, 1.0), 0.0, 0.0}; };
    Block behindStill = withPathDelay("0.5123");
    behindStill.leader = "Still";
    MotionInstance instance(module.handler, followerID);
    instance.load(behindStill.lines());
    EXPECT_NEAR(evaluate(instance, 2.0).position[0], 10.0 * (2.0 - 2104 * 0.0005), 1e-5)
        << "the step at load of the module, 0.0005";

    moveLeader({4.0, 0.0, 0.0});
    MotionInstance moving(module.handler, followerID);
    moving.load(withPathDelay("3.2000").lines());
    evaluate(moving, 5.0);
    EXPECT_NEAR(evaluate(instance, 2.0).position[0], 10.0 * (2.0 - 264 * 0.004), 1e-5)
        << "the step of a leader at speed 4 with path delay 3.2, 0.004";
}

TEST_F(TrailmateTest, WalksEndWithoutBillionsOfHostCalls) {
    // The leader's heading tells the time it was sampled at.
    leader().rotation.function = [](double t) { return Vec3{0.01 * t, 0.0, 0.0}; };
    // A dart moves a billion units a second on one side of 10 s and stands on
    // the other: the step at 10 s is 1e-11 s, and the still side never
    // covers the delay.
    enum class Path { DartAfter10, DartBefore10, Still };
    struct Case {
        const char* why;
        Path path;
        const char* pathDelay;
        double time;
        double leaderTime;
    };
    const Case cases[] = {
        {"behind a dart: walked back to time 0", Path::DartAfter10, "1.0000", 10.0, 0.0},
        {"ahead of a dart: walked the 3 seconds", Path::DartBefore10, "-1.0000", 10.0, 13.0},
        {"an infinite path delay is never covered", Path::DartAfter10, "inf", 1e6, 0.0},
        {"a path delay that is no number walks nowhere", Path::DartAfter10, "nan", 10.0, 10.0},
        {"a huge time behind a still leader", Path::Still, "1.0000", 1e12, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        leader().position.function = [this, path = c.path](double t) {
            ++leaderSamples;
            bool moving = (path == Path::DartAfter10 && t > 10.0) || (path == Path::DartBefore10 && t < 10.0);
            return Vec3{moving ? 1e9 * (t - 10.0) : 0.0, 0.0, 0.0};
        };
        leaderSamples = 0;
        MotionInstance instance(module.handler, followerID);
        instance.load(withPathDelay(c.pathDelay).lines());
        plughost::MotionResult result = evaluate(instance, c.time);
        EXPECT_NEAR(result.rotation[0], 0.01 * c.leaderTime, 1e-6);
        EXPECT_LT(leaderSamples, 1000000u);
    }
}
