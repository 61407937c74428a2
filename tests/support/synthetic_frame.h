// A rendered frame made up for the passes: ramps, fine noise, a hard edge,
// rows of alpha 0 between alpha ramps, and three bands of flag values.
#pragma once

#include "plughost/filter/frame_image.h"

namespace grain_testing {

plughost::FrameImage syntheticFrame(int width, int height);

}  // namespace grain_testing
