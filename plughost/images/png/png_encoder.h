// PNG encoding fast enough for noisy frames: rows filtered (Sub) and
// deflated in bands on every core by the run deflate encoder, each band
// ending on an empty stored block so the bands join into one zlib stream, as
// parallel gzip does.
#pragma once

#include <string>

#include "plughost/picture/image.h"

namespace plughost {

// The whole file in memory; 8-bit grey, RGB or RGBA.
std::string encodePNG(const Image& image);

}  // namespace plughost
