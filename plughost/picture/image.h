// A picture in memory: rows top first, `channels` interleaved bytes a pixel
// (1 grey, 3 RGB, 4 RGBA). Image files, frames and panel pictures all use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plughost {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    int channels = 0;
};

// How messages name an image's size: "W x H image (N MB)".
inline std::string imageSizeText(int width, int height, int channels) {
    return std::to_string(width) + " x " + std::to_string(height) + " image (" +
           std::to_string(static_cast<unsigned long long>(width) * height * channels >> 20) + " MB)";
}

}  // namespace plughost
