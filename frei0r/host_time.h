// The time a frei0r host hands to update, in seconds. ffmpeg gives
// milliseconds, MLT and GStreamer seconds; which program loaded the plug-in
// is told by the libraries in the process.
#pragma once

#include "frei0r/frei0r_parameters.h"

namespace speckora_frei0r {

// Seconds, or NaN when the frames are to be counted instead.
double hostSeconds(double time, TimeUnit unit);

}  // namespace speckora_frei0r
