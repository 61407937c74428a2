// A stand-in host whose scene holds the items the rotaval and trailmate seeds
// name, so that loaded settings go on to evaluate against real motion.
#pragma once

#include "host/item_motion.h"
#include "motion/common/module_frame.h"
#include "plughost/host.h"

inline plughost::Host& trackingSceneHost() {
    static plughost::Host* host = [] {
        auto* made = new plughost::Host;
        plughost::Scene& scene = made->scene;
        plughost::SceneItem& driver = scene.add(kItemObject, "Driver");
        driver.position.addKey(0.0, {0.0, 0.0, 0.0});
        driver.position.addKey(2.0, {4.0, 1.0, -2.0});
        driver.rotation.addKey(0.0, {0.0, 0.0, 0.0});
        driver.rotation.addKey(2.0, {1.5, -0.5, 0.25});
        ItemID driverID = driver.id;  // adding items moves them
        scene.add(kItemObject, "Leader").position.function = [](double t) { return plughost::Vec3{t, t * t, -t}; };
        scene.add(kItemBone, "Arm", driverID).position.constant = {0.0, 1.0, 0.0};
        scene.add(kItemLight, "Lamp").position.addKey(1.0, {1.0, 2.0, 3.0});
        scene.add(kItemCamera, "Cam");
        return made;
    }();
    gMotionGlobal = plughost::hostGlobalLookup;
    return *host;
}

// The evaluated item's own motion: zeros in, nothing kept.
inline void getZeroMotion(int, double, double out[3]) { out[0] = out[1] = out[2] = 0.0; }
inline void setNoMotion(int, const double*) {}

// Times a host might evaluate at, ending back before the start.
inline constexpr double kFuzzEvaluationTimes[] = {-1.0, 0.0, 0.5, 2.0, 10.0, 0.25};
