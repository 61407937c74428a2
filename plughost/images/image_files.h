// Image files for the tool: PNG, JPEG, TGA and BMP in, PNG out.
#pragma once

#include <string>

#include "plughost/images/image.h"

namespace plughost {

// Reads any supported file as `channels` bytes a pixel (4: RGBA, 1: grey).
bool readImage(const std::string& path, int channels, Image& image, std::string& error);

// Writes a PNG quickly (light compression: grainy frames do not compress anyway).
bool writePNGFile(const std::string& path, const Image& image, std::string& error);

}  // namespace plughost
