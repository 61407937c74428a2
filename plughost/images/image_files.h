// Image files for the tool: PNG, JPEG, TGA and BMP in and out, the format
// of an output following its name's extension; "-" is standard input or
// output (PNG out).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plughost/picture/image.h"

namespace plughost {

enum class ImageFormat { Png, Tga, Bmp, Jpeg };

// The format an output name asks for by its extension (any case); "-", a
// device and a pipe are PNG. False for any other name of no known image
// extension.
bool imageFormatForName(const std::string& path, ImageFormat& format);

// What reading found out beyond the pixels.
struct ImageFileNotes {
    bool sixteenBit = false;  // the file held 16 bits a channel, read as 8
};

// How large a picture may be read: a file declaring more pixels is refused
// from its header, before any memory is taken for them. The default, a
// 16384 x 16384 frame (1 GB as RGBA), keeps a grain run (input, flags,
// output, the filter's rows) within a few GB; the tool's --max-pixels
// raises it.
inline constexpr uint64_t kDefaultMaxPixels = uint64_t{16384} * 16384;

struct ImageReadLimits {
    uint64_t maxPixels = kDefaultMaxPixels;
};

// Decodes a whole file's bytes as `channels` bytes a pixel (4: RGBA, 3: RGB, 1: grey):
// natively the PNG files our decoder takes (png/png_codec.h) by it, all else
// by stb (also those it refuses: stb reads some damaged files, though not
// a PNG whose checksums fail, png/png_checksums.h). A file ending before the
// pixels its header declares is refused (not read as black rows), as is one
// declaring more pixels than `limits` allow.
bool decodeImage(std::string_view bytes, int channels, Image& image, std::string& error,
                 ImageFileNotes* notes = nullptr, const ImageReadLimits& limits = {});

// Reads any supported file (standard input for "-"); a stream (a pipe, a
// device) is read no further than its header's image could need.
bool readImage(const std::string& path, int channels, Image& image, std::string& error, ImageFileNotes* notes = nullptr,
               const ImageReadLimits& limits = {});

// False with `error` saying why when a format's file cannot hold an image
// of that size (TGA and JPEG headers hold 16-bit sides, a BMP file's size is
// a 32-bit field): a reader would find a broken file.
bool imageFitsFormat(ImageFormat format, int width, int height, int channels, std::string& error);

// The file's bytes in a format; `quality` (1 to 100) is JPEG's.
bool encodeImage(const Image& image, ImageFormat format, int quality, std::string& bytes, std::string& error);

// Writes in the format its name asks for, through a temporary file renamed into place.
bool writeImageFile(const std::string& path, const Image& image, int quality, std::string& error);

// Writes a PNG quickly (light compression: grainy frames do not compress anyway).
bool writePNGFile(const std::string& path, const Image& image, std::string& error);

}  // namespace plughost
