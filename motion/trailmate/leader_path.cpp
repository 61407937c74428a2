#include <algorithm>
#include <cmath>

#include "motion/trailmate/trailmate_instance.h"

namespace {

constexpr double kHalfSpan = 0.001;      // the central difference's half width, seconds
constexpr double kStepFraction = 0.005;  // one step covers this much of the path delay
constexpr double kLookAhead = 3.0;       // seconds a walk ahead may reach

// A walk takes at most this many steps of the path step. A leader that stood
// still behind a fast moment would otherwise be walked back to time 0 in
// billions of tiny steps; what is left of the walk's time range is then
// crossed in as many steps again, each at least that range's share.
constexpr int kStepsAtPathStep = 65536;
constexpr int kMaxSteps = 2 * kStepsAtPathStep + 2;

}  // namespace

Vector3 leaderPosition(const TrackedItem& leader, double time) {
    return trackedParam(leader, kParamWorldPosition, time);
}

Vector3 leaderVelocity(const TrackedItem& leader, double time) {
    if (time > kHalfSpan) {
        Vector3 span = difference(leaderPosition(leader, time + kHalfSpan), leaderPosition(leader, time - kHalfSpan));
        return scaled(span, 0.5 * 1000.0);
    }
    if (time > 0.0) {
        Vector3 velocity = scaled(difference(leaderPosition(leader, 2.0 * time), leaderPosition(leader, 0.0)), 0.5);
        for (double& component : velocity.v) component /= time;
        return velocity;
    }
    return Vector3{{0.0, 0.0, 0.0}};
}

void updatePathStep(const TrackedItem& leader, double distance, double time) {
    double step = kStepFraction * distance / length(leaderVelocity(leader, time));
    // A leader standing still (or a step that is no number) keeps the step
    // of the latest evaluation with a moving leader.
    if (std::isfinite(step) && step > 0.0) gPathStep = step;
}

double walkLeaderPath(const TrackedItem& leader, double start, double pathDelay, double step) {
    bool behind = pathDelay > 0.0;
    double direction = behind ? -1.0 : 1.0;
    if (behind ? start < 0.0 : step >= kLookAhead) return direction * step;
    double distance = std::fabs(pathDelay);
    Vector3 previous = leaderPosition(leader, start);
    double offset = direction * step, total = 0.0;
    for (int steps = 0; steps < kMaxSteps; ++steps) {
        if (total >= distance) break;
        if (steps == kStepsAtPathStep) {
            double rangeLeft = behind ? start + offset : kLookAhead - offset;
            step = std::max(step, rangeLeft / kStepsAtPathStep);
        }
        Vector3 position = leaderPosition(leader, start + offset);
        total += length(difference(position, previous));
        previous = position;
        offset += direction * step;
        if (behind ? offset < -start - step : offset >= kLookAhead) break;
    }
    return offset;
}
