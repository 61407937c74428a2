// Runs a motion modifier's evaluate for one item at one time.
#pragma once

#include <vector>

#include "host/item_motion.h"
#include "plughost/scene/scene.h"

namespace plughost {

struct ParamCall {
    int code;
    double time;  // get calls only
    Vec3 value;
};

struct MotionResult {
    Vec3 position;  // what the item ends with: its own motion unless set
    Vec3 rotation;
    Vec3 scale;
    std::vector<ParamCall> gets;
    std::vector<ParamCall> sets;
};

// The item's own motion at time is what getParam answers; setParam changes
// the result. Parameter codes other than 1, 5 and 6 are recorded, not applied.
MotionResult evaluateMotion(const ItemMotionHandler& handler, void* instance, const Scene& scene, ItemID item,
                            int frame, double time);

}  // namespace plughost
