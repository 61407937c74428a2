#include "plughost/images/png/png_codec.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "common/usable_cores.h"
#include "plughost/images/png/run_deflate.h"

namespace plughost {

namespace {

// Bands of at least this many rows: smaller ones cost more in flushes than
// they gain in threads.
constexpr int kLeastBandRows = 32;

void putBigEndian(char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

void appendBigEndian(std::string& out, uint32_t value) {
    char bytes[4];
    putBigEndian(bytes, value);
    out.append(bytes, 4);
}

// A chunk whose type and data end `out`, from `typeAt` on: its length put
// before the type, its checksum after the data.
void sealChunk(std::string& out, size_t typeAt) {
    putBigEndian(out.data() + typeAt - 4, static_cast<uint32_t>(out.size() - typeAt - 4));
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    appendBigEndian(out, static_cast<uint32_t>(crc32(0, typed, static_cast<uInt>(out.size() - typeAt))));
}

// Starts a chunk at the end of `out`: room for its length, then its type.
// Returns where the type is, for sealChunk() once the data follows.
size_t beginChunk(std::string& out, const char type[4]) {
    out.append(4, '\0');
    const size_t typeAt = out.size();
    out.append(type, 4);
    return typeAt;
}

void appendChunk(std::string& out, const char type[4], const std::string& data) {
    out.reserve(out.size() + data.size() + 12);  // length, type, data, checksum: one allocation
    const size_t typeAt = beginChunk(out, type);
    out += data;
    sealChunk(out, typeAt);
}

// The filtered rows of one band: a Sub filter byte, then each byte less the
// byte one pixel to its left.
std::vector<uint8_t> filteredRows(const Image& image, int firstRow, int endRow) {
    const size_t stride = static_cast<size_t>(image.width) * image.channels;
    const size_t channels = static_cast<size_t>(image.channels);
    std::vector<uint8_t> rows((stride + 1) * static_cast<size_t>(endRow - firstRow));
    uint8_t* out = rows.data();
    for (int y = firstRow; y < endRow; ++y) {
        const uint8_t* row = image.pixels.data() + stride * y;
        *out++ = 1;
        const size_t first = std::min(channels, stride);
        for (size_t i = 0; i < first; ++i) out[i] = row[i];
        for (size_t i = first; i < stride; ++i) out[i] = static_cast<uint8_t>(row[i] - row[i - channels]);
        out += stride;
    }
    return rows;
}

struct Band {
    int firstRow, endRow;
    bool last;
    std::string chunk;  // the band's IDAT chunk, whole
    uLong adler = 0;
    size_t length = 0;  // filtered bytes
};

// The band's filtered rows as deflate blocks in an IDAT chunk of its own:
// the chunks' data run on as one zlib stream.
void deflateBand(const Image& image, Band& band) {
    std::vector<uint8_t> raw = filteredRows(image, band.firstRow, band.endRow);
    band.length = raw.size();
    band.adler = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
    band.chunk.clear();
    const size_t typeAt = beginChunk(band.chunk, "IDAT");
    appendRunDeflate(raw, static_cast<unsigned>(image.channels), band.last, band.chunk);
    raw = {};
    sealChunk(band.chunk, typeAt);
}

}  // namespace

std::string encodePNG(const Image& image) {
    int threads = static_cast<int>(usableCores());
    int bandCount = std::clamp(image.height / kLeastBandRows, 1, threads);
    std::vector<Band> bands(static_cast<size_t>(bandCount));
    for (int b = 0; b < bandCount; ++b)
        bands[b] = Band{image.height * b / bandCount, image.height * (b + 1) / bandCount, b == bandCount - 1, {}, 0, 0};
    std::vector<std::thread> workers;
    for (Band& band : bands) workers.emplace_back(deflateBand, std::cref(image), std::ref(band));
    for (std::thread& worker : workers) worker.join();

    std::string png = "\x89PNG\r\n\x1a\n";
    size_t size = png.size() + 64;  // the header, zlib header, checksum and end chunks
    for (const Band& band : bands) size += band.chunk.size();
    png.reserve(size);  // a 4K frame's file is tens of MB: grown by doubling it would be held twice over
    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(image.width));
    appendBigEndian(header, static_cast<uint32_t>(image.height));
    // PNG's colour types by channel count: grey 0, grey and alpha 4, RGB 2, RGBA 6.
    constexpr char kColourTypes[] = {0, 0, 4, 2, 6};
    const char colourType = kColourTypes[std::clamp(image.channels, 0, 4)];
    header += std::string{8, colourType, 0, 0, 0};
    appendChunk(png, "IHDR", header);
    // The zlib header, every band, and the checksum of all the filtered bytes.
    appendChunk(png, "IDAT", "\x78\x01");
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands) {
        png += band.chunk;
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    std::string checksum;
    appendBigEndian(checksum, static_cast<uint32_t>(adler));
    appendChunk(png, "IDAT", checksum);
    appendChunk(png, "IEND", "");
    return png;
}

}  // namespace plughost
