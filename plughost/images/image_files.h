// Image files for the tool: PNG, JPEG, TGA and BMP in, PNG out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plughost {

struct ImageFile {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // interleaved, `channels` bytes a pixel
    int channels = 0;
};

// Reads any supported file as `channels` bytes a pixel (4: RGBA, 1: grey).
bool readImageFile(const std::string& path, int channels, ImageFile& image, std::string& error);

// Writes a PNG quickly (light compression: grainy frames do not compress anyway).
bool writePNGFile(const std::string& path, const ImageFile& image, std::string& error);

}  // namespace plughost
