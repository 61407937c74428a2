#include "plughost/images/png/png_chunks.h"

namespace plughost {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

// Larger than this a side, or more than 2^30 bytes of samples, stb refuses
// a file as too large; so do we.
constexpr uint32_t kLargestSide = uint32_t{1} << 24;
constexpr uint32_t kMostSampleBytes = uint32_t{1} << 30;

uint32_t bigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

constexpr uint32_t chunkType(const char (&name)[5]) {
    return static_cast<uint32_t>(name[0]) << 24 | static_cast<uint32_t>(name[1]) << 16 |
           static_cast<uint32_t>(name[2]) << 8 | static_cast<uint32_t>(name[3]);
}

// A chunk the decoder may skip: its type's first letter is lower case.
constexpr bool ancillary(uint32_t type) { return (type & (uint32_t{0x20} << 24)) != 0; }

// Bytes a pixel of the colour types taken, at 8 bits a sample; 0 for the rest.
int pixelBytesOf(int colourType) {
    switch (colourType) {
        case kPngGrey:
        case kPngPalette: return 1;
        case kPngGreyAlpha: return 2;
        case kPngRGB: return 3;
        case kPngRGBA: return 4;
        default: return 0;
    }
}

// The header's 13 bytes: the size, then depth, colour type, compression,
// filter and interlace methods. 8-bit, non-interlaced files of the five
// colour types are taken, of a size that can be read.
PngResult readHeader(std::string_view data, PngChunks& chunks, std::string& error) {
    if (data.size() != 13) return pngFailed(error, "the PNG header chunk is not 13 bytes long");
    const uint32_t width = bigEndian(data, 0), height = bigEndian(data, 4);
    const int depth = static_cast<uint8_t>(data[8]), colourType = static_cast<uint8_t>(data[9]);
    const int pixelBytes = pixelBytesOf(colourType);
    if (depth != 8 || pixelBytes == 0 || data[10] != 0 || data[11] != 0 || data[12] != 0) return PngResult::Declined;
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0) return pngFailed(error, "the PNG image is " + size + " pixels");
    // A palette's pixels become four bytes each.
    const uint32_t sampleBytes = colourType == kPngPalette ? 4 : static_cast<uint32_t>(pixelBytes);
    if (width > kLargestSide || height > kLargestSide || kMostSampleBytes / width / sampleBytes < height)
        return pngFailed(error, "a " + size + " PNG image is too large to read");
    chunks.width = static_cast<int>(width);
    chunks.height = static_cast<int>(height);
    chunks.colourType = colourType;
    chunks.pixelBytes = pixelBytes;
    return PngResult::Taken;
}

}  // namespace

PngResult readPngChunks(std::string_view file, PngChunks& chunks, std::string& error) {
    if (!file.starts_with(kSignature)) return PngResult::Declined;
    chunks.imageData.clear();
    for (size_t i = 0; i < chunks.palette.size(); ++i) chunks.palette[i] = i % 4 == 3 ? 255 : 0;
    size_t paletteSize = 0;
    bool first = true;
    for (size_t at = kSignature.size();;) {
        // Length, type, data, checksum.
        const size_t left = file.size() - at;
        if (left < 12 || bigEndian(file, at) > left - 12)
            return pngFailed(
                error, left == 0 ? "the PNG file ends before its IEND chunk" : "the PNG file ends inside a chunk");
        const uint32_t type = bigEndian(file, at + 4);
        const std::string_view data = file.substr(at + 8, bigEndian(file, at));
        at += 12 + data.size();
        // stb reads Apple's variant, which starts with a chunk of its own.
        if (first && type == chunkType("CgBI")) return PngResult::Declined;
        if (first && type != chunkType("IHDR"))
            return pngFailed(error, "the PNG file does not start with its IHDR chunk");
        if (!first && type == chunkType("IHDR")) return PngResult::Declined;  // stb refuses a second one
        first = false;
        switch (type) {
            case chunkType("IHDR"): {
                const PngResult header = readHeader(data, chunks, error);
                if (header != PngResult::Taken) return header;
                break;
            }
            case chunkType("PLTE"):
                if (paletteSize != 0 || data.empty() || data.size() % 3 != 0 || data.size() > 3 * 256)
                    return PngResult::Declined;
                paletteSize = data.size() / 3;
                for (size_t i = 0; i < paletteSize; ++i)
                    for (size_t k = 0; k < 3; ++k) chunks.palette[4 * i + k] = static_cast<uint8_t>(data[3 * i + k]);
                break;
            case chunkType("tRNS"):
                // A grey or RGB colour keyed transparent is left to stb.
                if (chunks.colourType != kPngPalette || paletteSize == 0 || !chunks.imageData.empty() ||
                    data.size() > paletteSize)
                    return PngResult::Declined;
                for (size_t i = 0; i < data.size(); ++i) chunks.palette[4 * i + 3] = static_cast<uint8_t>(data[i]);
                break;
            case chunkType("IDAT"):
                if (chunks.colourType == kPngPalette && paletteSize == 0) return PngResult::Declined;
                chunks.imageData.push_back(data);
                break;
            case chunkType("IEND"):
                if (chunks.imageData.empty()) return pngFailed(error, "the PNG file has no IDAT chunk");
                return PngResult::Taken;
            default:
                if (!ancillary(type)) return PngResult::Declined;
        }
    }
}

}  // namespace plughost
