#include "host/item_motion.h"
#include "motion/rotaval/rotaval_instance.h"

void evaluateRotaval(RotavalInstance& instance, const ItemMotion& motion) {
    if (!instance.enabled || (instance.channelMask & kAllChannelsMask) == 0) return;
    // A range whose To is not above its From maps onto no cycle (and would
    // divide by zero): the item keeps its own motion.
    if (!rangeIsUsable(instance)) return;
    if (!resolveTrackedItem(instance.controller, kRotavalStyle)) return;

    double time = motion.time;
    double played = cycleTime(instance, controllerValue(instance, time));
    // A light or camera controller has no scale, so the item's scale is left alone.
    bool scaled = trackedItemHasScale(instance.controller);
    int channels = scaled ? kChannelCount : kScaleX;

    double now[kChannelCount], then[kChannelCount];
    motion.getParam(kParamRotation, time, now + kHeading);
    motion.getParam(kParamPosition, time, now + kPositionX);
    if (scaled) {
        motion.getParam(kParamScale, time, now + kScaleX);
        motion.getParam(kParamScale, played, then + kScaleX);
    }
    motion.getParam(kParamPosition, played, then + kPositionX);
    motion.getParam(kParamRotation, played, then + kHeading);

    for (int channel = 0; channel < channels; ++channel) {
        if (instance.channelMask & channelBit(channel)) now[channel] = then[channel];
    }
    motion.setParam(kParamPosition, now + kPositionX);
    motion.setParam(kParamRotation, now + kHeading);
    if (scaled) motion.setParam(kParamScale, now + kScaleX);
    gLastEvaluatedTime = time;
}
