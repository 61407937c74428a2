/*
 * Builds PNG files in memory from generated samples. Samples become filtered rows, the rows a zlib
 * stream, and the stream one or more IDAT chunks between a header and an end chunk. The chunk
 * calls append to the same byte string, so they must be made in file order. The steps are separate
 * so that a test can combine them in its own way.
 */
#include "tests/support/png_test_files.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace png_test {

namespace {

void putBigEndian(std::string& out, uint32_t value) {
    // Most significant byte first, as PNG stores its numbers: 258 becomes 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// The byte a filter type predicts from the left, above and above-left bytes.
int predicted(uint8_t filter, int a, int b, int c) {
    switch (filter) {
        case 1: return a;
        case 2: return b;
        case 3: return (a + b) / 2;
        case 4: {
            // Paeth: with a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b
            // is taken. Ties go to a, then b; a decoder breaks them in the same order, so the
            // order must stay.
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        default: return 0;
    }
}

}  // namespace

Samples noiseSamples(int width, int height, int pixelBytes, uint32_t seed, int below) {
    Samples s{width, height, pixelBytes, {}};
    s.bytes.resize(static_cast<size_t>(width) * height * pixelBytes);
    for (size_t i = 0; i < s.bytes.size(); ++i) {
        // Advanced for repeated bytes too, with unsigned wraparound, so the same seed gives the
        // same samples each time.
        seed = seed * 1664525u + 1013904223u;
        // A stretch of one repeated pixel every so often, noise between.
        const bool run = i / pixelBytes % 23 < 6 && i >= static_cast<size_t>(pixelBytes);
        // With 23 pixels to a cycle, pixels 23 to 28 repeat pixel 22, and pixels 1 to 5 repeat
        // pixel 0, which has none before it. The noise is a remainder, so `below` must be at least
        // 1.
        s.bytes[i] = run ? s.bytes[i - pixelBytes] : static_cast<uint8_t>((seed >> 24) % below);
    }
    return s;
}

std::string filteredRows(const Samples& s, std::span<const uint8_t> filters) {
    const size_t rowBytes = static_cast<size_t>(s.width) * s.pixelBytes;
    std::string rows;
    for (size_t y = 0; y < static_cast<size_t>(s.height); ++y) {
        // The filters repeat down the image: three of them serve rows 0, 1, 2 and again 3, 4, 5.
        // The list must not be empty, since its size is the divisor.
        const uint8_t filter = filters[y % filters.size()];
        rows += static_cast<char>(filter);
        const uint8_t* row = s.bytes.data() + y * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i) {
            const size_t bpp = static_cast<size_t>(s.pixelBytes);
            // Neighbours outside the image count as 0. They are taken from the unfiltered samples,
            // which is what a decoder has restored by then.
            const int a = i >= bpp ? row[i - bpp] : 0, b = y > 0 ? row[i - rowBytes] : 0;
            const int c = i >= bpp && y > 0 ? row[i - rowBytes - bpp] : 0;
            // The cast keeps the difference modulo 256: 3 - 250 = -247 is stored as 9.
            rows += static_cast<char>(row[i] - predicted(filter, a, b, c));
        }
    }
    return rows;
}

std::string zlibStream(std::string_view raw) {
    // Starts as the worst-case size to allocate; compress2 replaces it with the real length, to
    // which the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string stream(size, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    stream.resize(size);
    return stream;
}

PngFile& PngFile::chunk(std::string_view type, std::string_view data) {
    putBigEndian(bytes, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined first.
    const std::string typed = std::string(type) + std::string(data);
    bytes += typed;
    putBigEndian(bytes, static_cast<uint32_t>(
                            crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    return *this;
}

PngFile& PngFile::header(uint32_t width, uint32_t height, int colourType, int depth, int interlace) {
    std::string data;
    putBigEndian(data, width);
    putBigEndian(data, height);
    data += {static_cast<char>(depth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlace)};
    return chunk("IHDR", data);
}

PngFile& PngFile::imageData(std::string_view stream, std::span<const size_t> pieces) {
    for (size_t piece : pieces) {
        // A piece larger than what is left takes just the rest: pieces of 10 and 0 from 25 bytes
        // give chunks of 10, 0 and 15.
        const size_t size = std::min(piece, stream.size());
        chunk("IDAT", stream.substr(0, size));
        stream.remove_prefix(size);
    }
    // Written even when the pieces used up the stream, which then ends in an empty chunk; with no
    // pieces this is the one chunk.
    return chunk("IDAT", stream);
}

PngFile& PngFile::end() { return chunk("IEND", ""); }

std::string pngOf(const Samples& samples, int colourType, uint8_t filter) {
    const uint8_t filters[] = {filter};
    return PngFile{}
        .header(static_cast<uint32_t>(samples.width), static_cast<uint32_t>(samples.height), colourType)
        .imageData(zlibStream(filteredRows(samples, filters)))
        .end()
        .bytes;
}

}  // namespace png_test
