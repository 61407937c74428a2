// The tool's own PNG codec (native builds), for the frames a sequence reads
// and writes; stb reads and writes every other file, and all files on win32.
//
// The encoder writes 8-bit grey, RGB and RGBA files: rows filtered with Sub
// and deflated in bands on every core by the run deflate encoder (literals
// and runs of the byte or pixel before, the only matches worth finding in
// grained frames), each band ending on an empty stored block so the bands
// join into one zlib stream, as parallel gzip does; zlib gives the
// checksums. It earns its place on speed: a grained 1080p frame on one
// thread takes about 18 ms against 55-60 ms for libdeflate at level 1 and
// 70 ms for zlib with Z_RLE, and comes out slightly smaller.
//
// The decoder reads 8-bit, non-interlaced grey, grey and alpha, RGB, RGBA
// and palette files (a palette's transparency too), inflated by libdeflate,
// much faster than stb. Every other file (16-bit, interlaced, another
// format, anything it does not know) it declines, for stb to read as before;
// the pixels of a file it takes are the ones stb gives for the same
// channels, byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "plughost/images/png/png_chunks.h"
#include "plughost/picture/image.h"

namespace plughost {

// The whole file in memory; 8-bit grey, RGB or RGBA.
std::string encodePNG(const Image& image);

// Decodes `file` as `channels` (1, 3 or 4) bytes a pixel into `image`,
// reusing the room its pixels already have. Failed or Corrupt: the error
// says what is wrong with the file, and the image is left empty; Declined:
// untouched.
PngResult decodePNG(std::string_view file, int channels, Image& image, std::string& error);

}  // namespace plughost
