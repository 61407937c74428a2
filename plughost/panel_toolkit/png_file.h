// PNG files of pictures, through stb_image_write.
#pragma once

#include <string>

#include "plughost/panel_toolkit/raster.h"

namespace plughost {

// False when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image);

}  // namespace plughost
