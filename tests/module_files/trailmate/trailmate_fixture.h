// A scene for LW_Trailmate: the item "Follower" (added first, so its
// identifier is the scene's first), the leader "Leader" and a camera "Cam".
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/motion/motion_module.h"

namespace trailmate_test {

using plughost::Vec3;

const Vec3 kOwnPosition{1.0, 2.0, 3.0};
const Vec3 kOwnRotation{0.1, 0.2, 0.3};
const Vec3 kOwnScale{1.5, 1.5, 1.5};

// The first random draws after seeding with the scene's first identifier,
// 0x1001, worked out separately from the written method (see random_draws_test.cpp).
inline constexpr double kDraws[] = {0.491550030, 0.325718453, 0.297242868, 0.767809637};

struct Block {
    std::string leader = "Leader";
    unsigned mask = 0x1FF;
    std::array<int, 9> sources{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::string delays = "TimeSlip 0.0000 Randomize 0.0000 PathSlip 0.0000";
    std::array<double, 9> multipliers{1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<double, 9> addends{};

    std::vector<std::string> lines() const {
        char line[256];
        const auto& s = sources;
        std::snprintf(line, sizeof line, "Channels %u  %d %d %d  %d %d %d  %d %d %d", mask, s[0], s[1], s[2], s[3],
                      s[4], s[5], s[6], s[7], s[8]);
        std::vector<std::string> lines{"Trailmate " + leader, line, delays};
        for (int i = 0; i < 9; ++i) {
            std::snprintf(line, sizeof line, "Scale %.4f Add %.4f", multipliers[i], addends[i]);
            lines.push_back(line);
        }
        return lines;
    }
};

class TrailmateTest : public ::testing::Test {
public:
    TrailmateTest() {
        plughost::Scene& scene = module.host.scene;
        plughost::SceneItem& follower = scene.add(kItemObject, "Follower");
        follower.position.constant = kOwnPosition;
        follower.rotation.constant = kOwnRotation;
        follower.scale.constant = kOwnScale;
        followerID = follower.id;
        leaderID = scene.add(kItemObject, "Leader").id;
        camID = scene.add(kItemCamera, "Cam").id;
    }

    plughost::SceneItem& leader() { return *module.host.scene.find(leaderID); }

    // The leader moves at `velocity` from the origin, at all times; every
    // position the module asks of it is counted.
    void moveLeader(const Vec3& velocity) {
        leader().position.function = [this, velocity](double t) {
            ++leaderSamples;
            return Vec3{velocity[0] * t, velocity[1] * t, velocity[2] * t};
        };
    }

    plughost::MotionResult evaluate(const testing_support::MotionInstance& instance, double time) {
        return instance.evaluate(module.host.scene, followerID, time);
    }

    // The path step and the random generator start fresh in every test.
    testing_support::MotionModule module{"trailmate", "LW_Trailmate", testing_support::ModuleLoad::Fresh};
    ItemID followerID = 0, leaderID = 0, camID = 0;
    size_t leaderSamples = 0;
};

inline void expectNear(const Vec3& actual, const Vec3& expected, const char* what, double tolerance = 1e-9) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " component " << i;
}

}  // namespace trailmate_test
