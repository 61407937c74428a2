#include <algorithm>

#include "motion/rotaval/rotaval_instance.h"

namespace {

// A measure samples at most this many times: spans longer than this many
// sample steps (about 8 minutes) are sampled evenly at a wider step, so an
// evaluation at a huge or infinite time cannot call the host without end.
constexpr double kMaxSamples = 65536.0;

PathValues operator+(const PathValues& a, const PathValues& b) {
    return {a.length + b.length, a.forward + b.forward, a.side + b.side, a.climb + b.climb};
}

void addSegment(const RotavalInstance& instance, PathValues& values, Vector3& previous, double time) {
    const TrackedItem& controller = instance.controller;
    Vector3 position = controllerPosition(instance, time);
    Vector3 d = difference(position, previous);
    values.length += length(d);
    values.forward += dot(d, trackedParam(controller, kParamForward, time));
    values.side += dot(d, trackedParam(controller, kParamRight, time));
    values.climb += dot(d, trackedParam(controller, kParamUp, time));
    previous = position;
}

}  // namespace

Vector3 controllerPosition(const RotavalInstance& instance, double time) {
    int code = (instance.channelMask & kWorldCoordinatesBit) ? kParamWorldPosition : kParamPosition;
    return trackedParam(instance.controller, code, time);
}

PathValues measurePath(const RotavalInstance& instance, double from, double to) {
    PathValues values{0.0, 0.0, 0.0, 0.0};
    Vector3 previous = controllerPosition(instance, from);
    double step = std::max(kSampleStep, (to - from) / kMaxSamples);
    // Counting the samples as well ends the walk where from + k * step
    // no longer moves (huge times) or never reaches `to` by rounding.
    for (double k = 1.0; k <= kMaxSamples; k += 1.0) {
        double time = from + k * step;
        if (!(time < to)) break;
        addSegment(instance, values, previous, time);
    }
    addSegment(instance, values, previous, to);
    return values;
}

double controllerSpeed(const RotavalInstance& instance, double time) {
    Vector3 now = controllerPosition(instance, time);
    double span = time > kSampleStep ? kSampleStep : time;
    if (!(span > 0.0)) return 0.0;
    Vector3 velocity = difference(now, controllerPosition(instance, time - span));
    for (double& component : velocity.v) component /= span;
    return length(velocity);
}

PathValues pathValuesAt(RotavalInstance& instance, double time) {
    PathCache& cache = instance.pathCache;
    if (cache.time == time) return cache.values;
    if (cache.time < time) {
        PathValues result = cache.values + measurePath(instance, cache.time, time);
        if (gLastEvaluatedTime < time) cache = PathCache{time, result};
        return result;
    }
    // Time went back: measure again from 0 up to a second before, so that
    // playback going forward from here is cheap once more.
    double rebuilt = time - 1.0;
    cache = PathCache{rebuilt, measurePath(instance, 0.0, rebuilt)};
    return cache.values + measurePath(instance, rebuilt, time);
}

double controllerValue(RotavalInstance& instance, double time) {
    int channel = instance.controllerChannel;
    const TrackedItem& controller = instance.controller;
    switch (channel) {
        case kControllerPathLength: return pathValuesAt(instance, time).length;
        case kControllerForward: return pathValuesAt(instance, time).forward;
        case kControllerSide: return pathValuesAt(instance, time).side;
        case kControllerClimb: return pathValuesAt(instance, time).climb;
        case kControllerSpeed: return controllerSpeed(instance, time);
        default: break;
    }
    if (channel >= kScaleX && channel <= kScaleZ)
        return trackedParam(controller, kParamScale, time).v[channel - kScaleX];
    if (isRotationChannel(channel)) return trackedParam(controller, kParamRotation, time).v[channel - kHeading];
    // Loading keeps the channel within 0-13, so what is left is a position.
    return controllerPosition(instance, time).v[std::clamp(channel, 0, 2)];
}
