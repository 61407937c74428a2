#include "plughost/images/png/png_codec.h"

#include <libdeflate.h>

#include <memory>
#include <new>
#include <vector>

#include "plughost/images/png/png_checksums.h"
#include "plughost/images/png/png_pixels.h"
#include "plughost/images/png/png_unfilter.h"
#include "plughost/picture/image.h"

namespace plughost {

namespace {

// Deflate makes at most 1032 bytes of each byte it is given (258-byte
// matches of two bits each): image data shorter than its rows over that
// cannot hold them, and is refused before their memory is taken.
constexpr size_t kMostInflation = 1032;

// One decompressor a thread, kept for the thread's next file.
libdeflate_decompressor& decompressor() {
    struct Free {
        void operator()(libdeflate_decompressor* kept) const { libdeflate_free_decompressor(kept); }
    };
    thread_local std::unique_ptr<libdeflate_decompressor, Free> kept;
    if (!kept) kept.reset(libdeflate_alloc_decompressor());
    if (!kept) throw std::bad_alloc();
    return *kept;
}

// The image data as one zlib stream: the one IDAT chunk's data where the
// file has one, else all of them joined in `joined`.
std::string_view imageStream(const PngChunks& chunks, std::string& joined) {
    if (chunks.imageData.size() == 1) return chunks.imageData.front();
    size_t size = 0;
    for (std::string_view data : chunks.imageData) size += data.size();
    joined.reserve(size);
    for (std::string_view data : chunks.imageData) joined += data;
    return joined;
}

// libdeflate reports a failed Adler-32 as it reports damaged data: the
// stream inflated again without its two-byte zlib header tells them apart.
bool onlyTheAdler32Fails(std::string_view stream, std::vector<uint8_t>& rows) {
    constexpr size_t kZlibHeader = 2;
    if (stream.size() < kZlibHeader) return false;
    size_t used = 0;
    if (libdeflate_deflate_decompress_ex(&decompressor(), stream.data() + kZlibHeader, stream.size() - kZlibHeader,
                                         rows.data(), rows.size(), &used, nullptr) != LIBDEFLATE_SUCCESS)
        return false;
    const std::string_view stored = stream.substr(kZlibHeader + used, 4);
    return stored.size() == 4 && !adler32Holds(stored, rows.data(), rows.size());
}

PngResult inflateRows(std::string_view stream, std::vector<uint8_t>& rows, std::string& error) {
    switch (
        libdeflate_zlib_decompress(&decompressor(), stream.data(), stream.size(), rows.data(), rows.size(), nullptr)) {
        case LIBDEFLATE_SUCCESS: return PngResult::Taken;
        case LIBDEFLATE_SHORT_OUTPUT: return pngFailed(error, "the PNG image data ends before its last row");
        case LIBDEFLATE_INSUFFICIENT_SPACE: return pngFailed(error, "the PNG image data runs on past its last row");
        default:
            if (onlyTheAdler32Fails(stream, rows)) {
                error = "the PNG file is damaged: its image data fails its Adler-32 checksum";
                return PngResult::Corrupt;
            }
            return pngFailed(error, "the PNG image data is damaged (it does not inflate)");
    }
}

PngResult decodeRows(const PngChunks& chunks, int channels, Image& image, std::string& error) {
    const size_t width = static_cast<size_t>(chunks.width), height = static_cast<size_t>(chunks.height);
    const size_t rowBytes = width * static_cast<size_t>(chunks.pixelBytes);
    const size_t filteredBytes = (rowBytes + 1) * height;
    std::string joined;
    const std::string_view stream = imageStream(chunks, joined);
    if (filteredBytes / kMostInflation > stream.size())
        return pngFailed(error, "the PNG image data is far too short for a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " image");
    // Where the file's pixels are the ones asked for, the rows are inflated
    // and unfiltered in the image's own pixels.
    const bool inPlace = chunks.colourType != kPngPalette && chunks.pixelBytes == channels;
    std::vector<uint8_t> converted;
    std::vector<uint8_t>& rows = inPlace ? image.pixels : converted;
    rows.resize(filteredBytes);
    if (const PngResult inflated = inflateRows(stream, rows, error); inflated != PngResult::Taken) return inflated;
    if (size_t badRow = 0; !unfilterRows(rows.data(), height, rowBytes, chunks.pixelBytes, badRow))
        return pngFailed(error, "PNG row " + std::to_string(badRow) + " has filter type " +
                                    std::to_string(rows[badRow * (rowBytes + 1)]) + " (0 to 4 only)");
    image.pixels.resize(width * height * static_cast<size_t>(channels));
    if (!inPlace) convertPngPixels(converted.data(), chunks, channels, image.pixels.data());
    image.width = chunks.width;
    image.height = chunks.height;
    image.channels = channels;
    return PngResult::Taken;
}

}  // namespace

PngResult decodePNG(std::string_view file, int channels, Image& image, std::string& error) {
    if (channels != 1 && channels != 3 && channels != 4) return PngResult::Declined;
    PngChunks chunks;
    PngResult result = PngResult::Failed;
    try {
        result = readPngChunks(file, chunks, error);
        if (result == PngResult::Taken) result = decodeRows(chunks, channels, image, error);
    } catch (const std::bad_alloc&) {
        result = pngFailed(error, "out of memory reading a " + imageSizeText(chunks.width, chunks.height, channels));
    }
    if (result == PngResult::Failed || result == PngResult::Corrupt) {
        image.width = image.height = image.channels = 0;
        image.pixels.clear();
    }
    return result;
}

}  // namespace plughost
