// The filter panel's pictures as the module carries them, packed at build
// time from the source pictures in assets/.
#pragma once

#include <cstdint>
#include <span>

std::span<const uint8_t> packedTitleImage();       // 360 x 29, the banner over the panel
std::span<const uint8_t> packedBackgroundImage();  // 360 x 413, tiled behind the controls
std::span<const uint8_t> packedAboutImage();       // 320 x 275, the about panel's picture
