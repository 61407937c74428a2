// SCALE meant at a reference height: a frame of another height gets its
// grain scaled with it, so a half-size preview shows the same grain, half
// as large, as the full-size render.
#pragma once

#include "host/image_filter.h"
#include "plughost/filter/filter_settings.h"

namespace plughost {

// The SCALE setting of a frame `height` rows high when `scale` is meant at
// `referenceHeight` rows (above 0).
FilterSetting scaleAtHeight(double scale, int referenceHeight, int height);

// The instance's SCALE as its save writes it; false when it has none.
bool savedScale(const ImageFilterHandler& handler, void* instance, double& scale);

}  // namespace plughost
