// A picture in memory: rows top first, `channels` interleaved bytes a pixel
// (1 grey, 3 RGB, 4 RGBA). Image files, frames and panel pictures all use it.
#pragma once

#include <cstdint>
#include <vector>

namespace plughost {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    int channels = 0;
};

}  // namespace plughost
