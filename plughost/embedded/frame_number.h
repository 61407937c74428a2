// Which frame of a clip a picture is, from the time a program hands over:
// the same picture gets the same number in every program, on every
// re-render, in any order and in any instance, so it gets the same grain.
#pragma once

#include <optional>

namespace plughost {

struct FrameClock {
    double framesPerSecond = 25;  // the clip's
    int firstFrame = 1;           // the number of the clip's first picture
};

// first + round(seconds x fps). A time that is no number, or one no frame of
// the 32-bit range has (a program that lost the time), counts on from the
// frame before: `previous` + 1, or the first frame when there is none.
int frameAtTime(double seconds, const FrameClock& clock, std::optional<int> previous);

// The frame's start and end in seconds, as plughost grain --fps gives them.
double frameStart(double frame, double framesPerSecond);

}  // namespace plughost
