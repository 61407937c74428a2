// A scene for LW_Rotaval: the controller "Driver", a light "Lamp" and the
// item "Cycler", whose own animation makes every channel tell the time it
// was read at.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/motion/motion_module.h"

namespace rotaval_test {

using plughost::Vec3;

// The Cycler's own channels at time t.
inline Vec3 ownPosition(double t) { return {t, 2.0 * t, 3.0 * t}; }
inline Vec3 ownRotation(double t) { return {0.1 * t, 0.2 * t, 0.3 * t}; }
inline Vec3 ownScale(double t) { return {1.0 + t, 1.0 + 2.0 * t, 1.0 + 3.0 * t}; }

struct Block {
    std::string controller = "Driver";
    unsigned mask = 0x1FF;
    int channel = 0;
    int end = 1;
    double cycleStart = 0.0, cycleEnd = 1.0;
    std::string range = "Range 0.0000 to 1.0000";

    std::vector<std::string> lines() const {
        char channels[64], times[64];
        std::snprintf(channels, sizeof channels, "Channels %u %d %d", mask, channel, end);
        std::snprintf(times, sizeof times, "Times %.4f to %.4f", cycleStart, cycleEnd);
        return {"Rotaval " + controller, channels, times, range};
    }
};

class RotavalTest : public ::testing::Test {
public:
    RotavalTest() {
        plughost::Scene& scene = module.host.scene;
        plughost::SceneItem& driver = scene.add(kItemObject, "Driver");
        driverID = driver.id;
        lampID = scene.add(kItemLight, "Lamp").id;
        plughost::SceneItem& cycler = scene.add(kItemObject, "Cycler");
        cycler.position.function = ownPosition;
        cycler.rotation.function = ownRotation;
        cycler.scale.function = ownScale;
        cyclerID = cycler.id;
    }

    plughost::SceneItem& driver() { return *module.host.scene.find(driverID); }
    plughost::SceneItem& lamp() { return *module.host.scene.find(lampID); }

    plughost::MotionResult evaluate(const testing_support::MotionInstance& instance, double time) {
        return instance.evaluate(module.host.scene, cyclerID, time);
    }

    // Module-wide values (the last evaluated time) start fresh in every test.
    testing_support::MotionModule module{"rotaval", "LW_Rotaval", testing_support::ModuleLoad::Fresh};
    ItemID driverID = 0, lampID = 0, cyclerID = 0;
};

inline void expectNear(const Vec3& actual, const Vec3& expected, const char* what, double tolerance = 1e-9) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " component " << i;
}

// The Cycler's channels all show its own animation at `played`.
inline void expectPlayedAt(const plughost::MotionResult& result, double played, double tolerance = 1e-9) {
    expectNear(result.position, ownPosition(played), "position", tolerance);
    expectNear(result.rotation, ownRotation(played), "rotation", tolerance);
    expectNear(result.scale, ownScale(played), "scale", tolerance);
}

}  // namespace rotaval_test
