/*
 * Calls a motion handler once, giving it getParam and setParam to read the item's motion and
 * change the result. Both callbacks find their scene, item and result in gEvaluation, which is set
 * just before the handler runs and put back afterwards. The result starts as the item's own
 * motion, so what the handler leaves unset keeps those values.
 */
#include "plughost/scene/motion_evaluation.h"

namespace plughost {

namespace {

// The host passes no context to these functions: one evaluation at a time.
struct Evaluation {
    const Scene* scene;
    ItemID item;
    MotionResult* result;
};
Evaluation gEvaluation{};

void getParam(int code, double time, double out[3]) {
    Vec3 value = gEvaluation.scene->param(gEvaluation.item, code, time);
    for (int i = 0; i < 3; ++i) out[i] = value[i];
    gEvaluation.result->gets.push_back({code, time, value});
}

void setParam(int code, const double in[3]) {
    Vec3 value{in[0], in[1], in[2]};
    MotionResult& result = *gEvaluation.result;
    result.sets.push_back({code, 0.0, value});
    if (code == kParamPosition) result.position = value;
    if (code == kParamRotation) result.rotation = value;
    if (code == kParamScale) result.scale = value;
}

}  // namespace

MotionResult evaluateMotion(const ItemMotionHandler& handler, void* instance, const Scene& scene, ItemID item,
                            int frame, double time) {
    MotionResult result{};
    result.position = scene.param(item, kParamPosition, time);
    result.rotation = scene.param(item, kParamRotation, time);
    result.scale = scene.param(item, kParamScale, time);
    // Restoring the previous context, not clearing it, lets a handler start another evaluation and
    // then carry on with its own.
    Evaluation saved = gEvaluation;
    gEvaluation = Evaluation{&scene, item, &result};
    ItemMotion motion{item, frame, time, getParam, setParam};
    handler.evaluate(instance, &motion);
    gEvaluation = saved;
    return result;
}

}  // namespace plughost
