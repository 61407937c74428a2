/*
 * Lays a wave over an item's position, rotation and scale at the time the host asks for. The nine
 * values are read into one array, each enabled channel is added to or replaced, and all nine go
 * back to the host.
 */
#include "host/item_motion.h"
#include "motion/pendulon/pendulon_instance.h"

namespace {

bool outsideWindow(const PendulonInstance& instance, double time) {
    // An end not after the start means no window: the oscillation always acts.
    if (!(instance.endTime > instance.startTime)) return false;
    // Both ends belong to the window.
    return time < instance.startTime || time > instance.endTime;
}

}  // namespace

void evaluatePendulon(const PendulonInstance& instance, const ItemMotion& motion) {
    if ((instance.enableMask & kAllChannelsMask) == 0) return;
    double time = motion.time;
    if (outsideWindow(instance, time)) return;
    double elapsed = time - instance.startTime;

    double values[kChannelCount];
    int positionCode = (instance.enableMask & kWorldCoordinatesBit) ? kParamWorldPosition : kParamPosition;
    motion.getParam(positionCode, time, values);
    motion.getParam(kParamRotation, time, values + 3);
    motion.getParam(kParamScale, time, values + 6);

    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!(instance.enableMask & channelBit(channel))) continue;
        double wave = waveValue(instance.channels[channel], elapsed);
        // Channels 3-5 hold their waves in degrees but the host's angles are radians: a wave of 90
        // becomes about 1.571.
        if (isRotationChannel(channel)) wave *= kDegreesToRadians;
        if (instance.replaceMask & channelBit(channel)) values[channel] = wave;
        else values[channel] += wave;
    }

    motion.setParam(kParamPosition, values);
    motion.setParam(kParamRotation, values + 3);
    motion.setParam(kParamScale, values + 6);
}
