/*
 * Moves an item after its leader by computing nine channels of position, rotation and scale for
 * one evaluation. The leader is sampled at the current time less the fixed and random delays,
 * shifted by a walk along its path. Enabled channels take their chosen leader channel, multiplied
 * and offset, and the others keep the item's own value. The leader must be resolved before it is
 * sampled.
 */
#include <cmath>

#include "host/item_motion.h"
#include "motion/trailmate/trailmate_instance.h"

namespace {

constexpr double kDegreesToRadiansHere = 0.0174533;
constexpr double kRadiansToDegrees = 57.295755;
// A light or camera has no scale; a channel fed from its scale takes the
// scale of an unscaled item.
constexpr Vector3 kUnitScale{{1.0, 1.0, 1.0}};

// The time offset the path delay adds: a walk along the leader's path from
// the evaluation time. A path delay that is no number walks nowhere.
double pathDelayOffset(const TrailmateInstance& instance, double time) {
    double pathDelay = instance.pathDelay;
    // Both comparisons are false for zero as well as for NaN, so either one skips the walk.
    if (!(pathDelay > 0.0) && !(pathDelay < 0.0)) return 0.0;
    // Refreshes gPathStep, so it must run before the walk reads it. The step takes the unsigned
    // distance; the sign matters only to the walk, as its direction.
    updatePathStep(instance.leader, std::fabs(pathDelay), time);
    return walkLeaderPath(instance.leader, time, pathDelay, gPathStep);
}

// Heading and pitch that face along the leader's direction of travel.
void faceAlongTravel(const TrackedItem& leader, double time, Vector3& rotation) {
    Vector3 v = leaderVelocity(leader, time);
    // Heading is measured from +Z towards +X: travel along +X gives about 1.571 radians. Bank
    // keeps the leader's sampled value.
    rotation.v[0] = std::atan2(v.v[0], v.v[2]);
    rotation.v[1] = std::atan2(v.v[1], std::sqrt(v.v[0] * v.v[0] + v.v[2] * v.v[2]));
}

// Rotation sources arrive in radians but addends on rotation channels are in degrees, so both are
// converted. An X position of 10 feeding heading with multiplier 2 and addend 5 gives 0.174533 * 2
// + 0.0872665, about 0.4363 radians or 25 degrees.
double followedValue(const TrailmateInstance& instance, int channel, const double sources[kChannelCount]) {
    int source = instance.source[channel];
    double value = sources[source];
    bool toRotation = isRotationChannel(channel), fromRotation = isRotationChannel(source);
    if (toRotation && !fromRotation) value *= kDegreesToRadiansHere;
    if (fromRotation && !toRotation) value *= kRadiansToDegrees;
    double addend = instance.addend[channel];
    if (toRotation) addend *= kDegreesToRadiansHere;
    return value * instance.multiplier[channel] + addend;
}

void copyInto(double* channels, const Vector3& value) {
    for (int i = 0; i < 3; ++i) channels[i] = value.v[i];
}

}  // namespace

void evaluateTrailmate(TrailmateInstance& instance, const ItemMotion& motion) {
    if ((instance.enableMask & kAllChannelsMask) == 0) return;
    const TrackedItem& leader = instance.leader;
    if (!resolveTrackedItem(instance.leader, kTrailmateStyle)) return;

    double time = motion.time;
    double sampled = time - (static_cast<double>(instance.timeDelay) + static_cast<double>(instance.randomOffset));
    // The walk starts at the undelayed time and its offset is added: at time 2.0, with delays of
    // 0.5 and 0.1 and an offset of -0.3, the leader is sampled at 1.1.
    sampled += pathDelayOffset(instance, time);
    if (sampled < 0.0) sampled = 0.0;

    double sources[kChannelCount], own[kChannelCount] = {};
    Vector3 rotation = trackedParam(leader, kParamRotation, sampled);
    if (instance.align) faceAlongTravel(leader, sampled, rotation);
    int positionCode = (instance.enableMask & kWorldCoordinatesBit) ? kParamWorldPosition : kParamPosition;
    copyInto(sources + kPositionX, trackedParam(leader, positionCode, sampled));
    copyInto(sources + kHeading, rotation);
    // The item's own values are loaded first, so that channels with a clear bit are written back
    // unchanged.
    motion.getParam(positionCode, time, own + kPositionX);
    motion.getParam(kParamRotation, time, own + kHeading);
    bool scaled = trackedItemHasScale(leader);
    copyInto(sources + kScaleX, scaled ? trackedParam(leader, kParamScale, sampled) : kUnitScale);
    if (scaled) motion.getParam(kParamScale, time, own + kScaleX);

    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (instance.enableMask & channelBit(channel)) own[channel] = followedValue(instance, channel, sources);
    }
    motion.setParam(kParamPosition, own + kPositionX);
    motion.setParam(kParamRotation, own + kHeading);
    if (scaled) motion.setParam(kParamScale, own + kScaleX);
}
