// The chunks of a PNG file as our decoder reads them: the header, the
// palette with its transparency, and where the image data lies, every
// length checked against the file's end. The chunks' checksums are checked
// apart (png_checksums.h). Only the files the decoder takes are read to
// the end; every other file is declined, for stb to read as before.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plughost {

enum class PngResult {
    Taken,     // the file is one the decoder reads, and it was read
    Declined,  // a file the decoder leaves to stb, untouched
    Failed,    // a file the decoder takes, damaged: the error says how
    Corrupt,   // a file whose checksum fails: refused, not left to stb either
};

// Failed, with `message` as the error.
inline PngResult pngFailed(std::string& error, std::string message) {
    error = std::move(message);
    return PngResult::Failed;
}

// The colour types of the header.
inline constexpr int kPngGrey = 0, kPngRGB = 2, kPngPalette = 3, kPngGreyAlpha = 4, kPngRGBA = 6;

struct PngChunks {
    int width = 0, height = 0;
    int colourType = 0;
    int pixelBytes = 0;  // bytes a pixel in the image data: 1 to 4
    // RGBA of each palette index, four bytes an index; an index past the
    // PLTE chunk's entries is opaque black, an entry past the tRNS chunk's
    // values opaque.
    std::array<uint8_t, 256 * 4> palette{};
    std::vector<std::string_view> imageData;  // each IDAT chunk's data, in file order
};

// Walks `file` from its signature to its IEND chunk.
PngResult readPngChunks(std::string_view file, PngChunks& chunks, std::string& error);

}  // namespace plughost
