/*
 * Maps a time in seconds to a frame number and a frame back to seconds, with a fallback for times
 * that fit no int.
 */
#include "plughost/embedded/frame_number.h"

#include <cmath>
#include <cstdint>

namespace plughost {

int frameAtTime(double seconds, const FrameClock& clock, std::optional<int> previous) {
    const double frame = clock.firstFrame + std::nearbyint(seconds * clock.framesPerSecond);
    if (std::isfinite(frame) && frame >= INT32_MIN && frame <= INT32_MAX) return static_cast<int>(frame);
    if (!previous) return clock.firstFrame;
    // Adding 1 to the largest int would overflow.
    return *previous == INT32_MAX ? *previous : *previous + 1;
}

double frameStart(double frame, double framesPerSecond) { return frame / framesPerSecond; }

}  // namespace plughost
