// A PNG's unfiltered pixels as the channels asked for, converted exactly as
// stb converts them: grey repeated into red, green and blue; alpha opaque
// where the file has none and dropped where none is asked for; colour made
// grey as (77 red + 150 green + 29 blue) >> 8 (which leaves grey as it is);
// a palette index its palette entry, then as RGBA.
#pragma once

#include <cstdint>

#include "plughost/images/png/png_chunks.h"

namespace plughost {

// `samples`: the image's rows packed, `chunks.pixelBytes` a pixel;
// `out`: room for width * height * `channels` (1, 3 or 4) bytes.
void convertPngPixels(const uint8_t* samples, const PngChunks& chunks, int channels, uint8_t* out);

}  // namespace plughost
