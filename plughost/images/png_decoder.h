// Our own PNG decoder for the files a sequence reads, much faster than
// stb's: 8-bit, non-interlaced grey, grey and alpha, RGB, RGBA and palette
// files (a palette's transparency too), inflated by libdeflate. Every other
// file (16-bit, interlaced, another format, anything it does not know) it
// declines, for stb to read as before; the pixels of a file it takes are
// the ones stb gives for the same channels, byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "plughost/images/image.h"
#include "plughost/images/png_chunks.h"

namespace plughost {

// Decodes `file` as `channels` (1, 3 or 4) bytes a pixel into `image`,
// reusing the room its pixels already have. Failed or Corrupt: the error
// says what is wrong with the file, and the image is left empty; Declined:
// untouched.
PngResult decodePNG(std::string_view file, int channels, Image& image, std::string& error);

}  // namespace plughost
