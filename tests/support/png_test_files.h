// PNG files made chunk by chunk in the tests and the fuzz targets, so that
// any part of one can be made wrong: rows filtered with any filter type,
// deflated by zlib.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace png_test {

// The samples of a picture: rows packed, `pixelBytes` a pixel.
struct Samples {
    int width = 0, height = 0, pixelBytes = 0;
    std::vector<uint8_t> bytes;
};

// Noise with runs (as rendered frames have), every byte below `below`.
Samples noiseSamples(int width, int height, int pixelBytes, uint32_t seed, int below = 256);

// Each row behind its filter type byte, filtered with it: row y with
// filters[y % filters.size()] (any byte; above 4 is written as the None filter's rows).
std::string filteredRows(const Samples& samples, std::span<const uint8_t> filters);

// `raw` as a zlib stream, compressed by zlib.
std::string zlibStream(std::string_view raw);

// A file built from its signature on.
struct PngFile {
    std::string bytes{"\x89PNG\r\n\x1a\n", 8};

    PngFile& chunk(std::string_view type, std::string_view data);
    PngFile& header(uint32_t width, uint32_t height, int colourType, int depth = 8, int interlace = 0);
    // The stream in IDAT chunks: the first pieces of these sizes, then the rest.
    PngFile& imageData(std::string_view stream, std::span<const size_t> pieces = {});
    PngFile& end();
};

// The 8-bit, non-interlaced file of these samples, every row with the one filter type.
std::string pngOf(const Samples& samples, int colourType, uint8_t filter = 0);

}  // namespace png_test
