// Our PNG decoder gives the pixels stb gives, byte for byte, for every
// filter type, colour type, width and channel count it takes and however the
// image data is split into chunks; it leaves every other file to stb, which
// reads it as before; and a damaged file it takes is refused with a message,
// never read past its end nor allowed to take memory its data cannot fill.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plughost/images/image_files.h"
#include "plughost/images/png/png_codec.h"
#include "tests/support/png_test_files.h"
#include "stb_image.h"

namespace {

using plughost::PngResult;
using png_test::PngFile;
using png_test::Samples;

// stb's pixels of `file`, empty where it cannot read it.
std::vector<uint8_t> stbPixels(const std::string& file, int channels) {
    int width = 0, height = 0, inFile = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()),
                                            static_cast<int>(file.size()), &width, &height, &inFile, channels);
    if (!pixels) return {};
    std::vector<uint8_t> copy(pixels, pixels + static_cast<size_t>(width) * height * channels);
    stbi_image_free(pixels);
    return copy;
}

// A file the native decoder refuses reads in the tool as stb reads it: as
// stb's pixels where stb takes it (some damaged files are), else failing
// with the native decoder's message.
void expectToolReadsItAsStb(const std::string& file, int channels, const std::string& nativeError) {
    plughost::Image image;
    std::string error;
    const std::vector<uint8_t> stb = stbPixels(file, channels);
    if (stb.empty()) {
        EXPECT_FALSE(plughost::decodeImage(file, channels, image, error));
        EXPECT_EQ(error, nativeError);
    } else {
        ASSERT_TRUE(plughost::decodeImage(file, channels, image, error)) << error;
        EXPECT_TRUE(image.pixels == stb) << "the pixels differ from stb's";
    }
}

// Decodes `file` with our decoder as each channel count, expecting it taken
// and the pixels stb gives for it (or for `stbFile`, the same picture).
void expectReadAsStbReadsIt(const std::string& file, int width, int height, const std::string& stbFile = "") {
    for (int channels : {1, 3, 4}) {
        SCOPED_TRACE("as " + std::to_string(channels) + " channels");
        plughost::Image image;
        std::string error;
        ASSERT_EQ(plughost::decodePNG(file, channels, image, error), PngResult::Taken) << error;
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        EXPECT_EQ(image.channels, channels);
        const std::vector<uint8_t> expected = stbPixels(stbFile.empty() ? file : stbFile, channels);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(image.pixels == expected) << "the pixels differ from stb's";
    }
}

struct Kind {
    const char* name;
    int colourType, pixelBytes;
    size_t paletteSize, transparent;  // PLTE entries and tRNS values (palette only)
};

constexpr Kind kKinds[] = {
    {"grey", 0, 1, 0, 0},           {"RGB", 2, 3, 0, 0},
    {"palette", 3, 1, 200, 0},      {"palette with tRNS", 3, 1, 200, 90},
    {"grey and alpha", 4, 2, 0, 0}, {"RGBA", 6, 4, 0, 0},
};

// The chunks ahead of the image data a kind needs.
PngFile startOf(const Kind& kind, int width, int height) {
    PngFile file;
    file.header(static_cast<uint32_t>(width), static_cast<uint32_t>(height), kind.colourType);
    if (kind.paletteSize) {
        const Samples palette = png_test::noiseSamples(static_cast<int>(kind.paletteSize), 1, 3, 11);
        file.chunk("PLTE", std::string(palette.bytes.begin(), palette.bytes.end()));
    }
    if (kind.transparent) {
        const Samples alpha = png_test::noiseSamples(static_cast<int>(kind.transparent), 1, 1, 12);
        file.chunk("tRNS", std::string(alpha.bytes.begin(), alpha.bytes.end()));
    }
    return file;
}

Samples samplesOf(const Kind& kind, int width, int height) {
    const int below = kind.paletteSize ? static_cast<int>(kind.paletteSize) : 256;
    return png_test::noiseSamples(width, height, kind.pixelBytes, static_cast<uint32_t>(width * 31 + height), below);
}

}  // namespace

TEST(PngDecoder, ReadsEveryFilterColourTypeAndSizeAsStbDoes) {
    struct Filters {
        const char* name;
        std::vector<uint8_t> perRow;  // row y takes perRow[y % size]
    };
    const Filters filterCases[] = {
        {"None", {0}}, {"Sub", {1}}, {"Up", {2}}, {"Average", {3}}, {"Paeth", {4}}, {"mixed", {4, 0, 3, 1, 2, 4, 4, 3}},
    };
    for (const Kind& kind : kKinds) {
        for (const Filters& filters : filterCases) {
            for (int width : {1, 2, 3, 7, 1920}) {
                for (int height : {1, 11}) {
                    SCOPED_TRACE(std::string(kind.name) + ", " + filters.name + ", " + std::to_string(width) + " x " +
                                 std::to_string(height));
                    const Samples samples = samplesOf(kind, width, height);
                    const std::string file = startOf(kind, width, height)
                                                 .imageData(png_test::zlibStream(
                                                     png_test::filteredRows(samples, filters.perRow)))
                                                 .end()
                                                 .bytes;
                    expectReadAsStbReadsIt(file, width, height);
                }
            }
        }
    }
}

// The image data split anywhere over IDAT chunks, even empty ones, with
// chunks the decoder skips ahead of it: the pixels stb gives for the data
// in one chunk (stb copies from a null pointer at an empty first chunk).
TEST(PngDecoder, ImageDataSplitOverChunksReadsAsOneStream) {
    struct Split {
        const char* name;
        std::vector<size_t> pieces;
    };
    const Split splits[] = {
        {"one byte, then the rest", {1}},
        {"an empty chunk first and between", {0, 5, 0, 9}},
        {"seven-byte pieces", std::vector<size_t>(40, 7)},
        {"the whole stream, then an empty chunk", {1u << 20}},
    };
    const Kind& rgba = kKinds[5];
    const Samples samples = samplesOf(rgba, 13, 9);
    const uint8_t filters[] = {1, 4, 2, 3, 0};
    const std::string stream = png_test::zlibStream(png_test::filteredRows(samples, filters));
    const std::string whole = startOf(rgba, 13, 9).imageData(stream).end().bytes;
    for (const Split& split : splits) {
        SCOPED_TRACE(split.name);
        PngFile file = startOf(rgba, 13, 9);
        file.chunk("gAMA", std::string("\0\0\xB1\x8F", 4)).chunk("tEXt", std::string("Comment\0made here", 17));
        file.chunk("PLTE", "\x01\x02\x03");  // an RGBA file's suggested palette: no use to us
        expectReadAsStbReadsIt(file.imageData(stream, split.pieces).end().bytes, 13, 9, whole);
    }
}

TEST(PngDecoder, LeavesTheFilesItDoesNotTakeToStb) {
    const uint8_t none[] = {0};
    // A file of these rows (the bytes of each as the file holds them) behind
    // a header of these fields, with one more chunk (type, then data) ahead of the data.
    const auto fileOf = [&](uint32_t width, const Samples& rows, int colourType, int depth, int interlace,
                            std::string extra = "") {
        PngFile file;
        file.header(width, static_cast<uint32_t>(rows.height), colourType, depth, interlace);
        if (!extra.empty()) file.chunk(extra.substr(0, 4), extra.substr(4));
        return file.imageData(png_test::zlibStream(png_test::filteredRows(rows, none))).end().bytes;
    };
    const Samples grey = png_test::noiseSamples(3, 2, 1, 5);
    const std::string plainGrey = fileOf(3, grey, 0, 8, 0);
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"16-bit RGBA", fileOf(3, png_test::noiseSamples(3, 2, 8, 5), 6, 16, 0)},
        // One pixel: its interlaced data is the same as its plain data.
        {"interlaced", fileOf(1, png_test::noiseSamples(1, 1, 1, 5), 0, 8, 1)},
        {"4-bit grey", fileOf(3, png_test::noiseSamples(2, 2, 1, 5), 0, 4, 0)},
        {"grey with a transparent value", fileOf(3, grey, 0, 8, 0, std::string("tRNS\0\x07", 6))},
        {"RGB with a transparent colour",
         fileOf(3, png_test::noiseSamples(3, 2, 3, 5), 2, 8, 0, std::string("tRNS\0\x07\0\x08\0\x09", 10))},
        {"a critical chunk it does not know", fileOf(3, grey, 0, 8, 0, "ABCD?")},
        {"colour type 5", fileOf(3, grey, 5, 8, 0)},
        {"a second header", fileOf(3, grey, 0, 8, 0, plainGrey.substr(12, 17))},
        {"Apple's variant",
         plainGrey.substr(0, 8) + PngFile{}.chunk("CgBI", "1234").bytes.substr(8) + plainGrey.substr(8)},
        {"a GIF", "GIF89a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int channels : {1, 3, 4}) {
            plughost::Image image{5, 5, std::vector<uint8_t>(75, 9), 3};
            std::string error;
            EXPECT_EQ(plughost::decodePNG(c.file, channels, image, error), PngResult::Declined) << error;
            EXPECT_EQ(image.width, 5);
            EXPECT_EQ(image.pixels, std::vector<uint8_t>(75, 9)) << "a file declined leaves the image as it was";
            // The tool's reader gives what stb gives.
            const std::vector<uint8_t> expected = stbPixels(c.file, channels);
            EXPECT_EQ(plughost::decodeImage(c.file, channels, image, error), !expected.empty()) << error;
            if (!expected.empty()) {
                EXPECT_EQ(image.pixels, expected);
            }
        }
    }
    // Two channels are stb's alone too.
    plughost::Image image;
    std::string error;
    EXPECT_EQ(plughost::decodePNG(plainGrey, 2, image, error), PngResult::Declined);
}

namespace {

const Samples kSmall = png_test::noiseSamples(5, 4, 4, 3);

std::string rowsOf(const Samples& samples, uint8_t filter = 1) {
    const uint8_t filters[] = {filter};
    return png_test::filteredRows(samples, filters);
}

std::string smallFileWithRows(std::string rows) {
    return PngFile{}.header(5, 4, 6).imageData(png_test::zlibStream(rows)).end().bytes;
}

std::string withHeader(uint32_t width, uint32_t height, std::string_view stream) {
    return PngFile{}.header(width, height, 6).imageData(stream).end().bytes;
}

}  // namespace

TEST(PngDecoder, RefusesDamagedFilesWithAMessage) {
    const std::string rows = rowsOf(kSmall), stream = png_test::zlibStream(rows);
    std::string badFilterAtEnd = rows;
    badFilterAtEnd[3 * (5 * 4 + 1)] = '\xFF';
    const std::string headerOnly = PngFile{}.header(5, 4, 6).bytes;
    struct Case {
        const char* name;
        std::string file;
        const char* message;  // a part of the error
    };
    const Case cases[] = {
        {"a row short", smallFileWithRows(rows.substr(0, rows.size() - 21)), "ends before its last row"},
        {"a byte short", smallFileWithRows(rows.substr(0, rows.size() - 1)), "ends before its last row"},
        {"a byte over", smallFileWithRows(rows + '\0'), "runs on past its last row"},
        {"a row over", smallFileWithRows(rows + rows.substr(0, 21)), "runs on past its last row"},
        {"filter type 5 in the first row", smallFileWithRows('\x05' + rows.substr(1)), "row 0 has filter type 5"},
        {"filter type 255 in the last row", smallFileWithRows(badFilterAtEnd), "row 3 has filter type 255"},
        {"not a zlib stream", withHeader(5, 4, "not deflated at all"), "damaged"},
        {"no image data", PngFile{}.header(5, 4, 6).end().bytes, "no IDAT"},
        {"image data before the header", PngFile{}.imageData(stream).header(5, 4, 6).end().bytes,
         "does not start with its IHDR"},
        {"a header of 12 bytes",
         "\x89PNG\r\n\x1a\n" + PngFile{}.chunk("IHDR", headerOnly.substr(16, 12)).bytes.substr(8) +
             PngFile{}.imageData(stream).end().bytes.substr(8),
         "13 bytes"},
        {"no width", withHeader(0, 4, stream), "0 x 4"},
        {"no height", withHeader(5, 0, stream), "5 x 0"},
        {"wider than 2^24", withHeader((1u << 24) + 1, 1, stream), "too large"},
        {"more than 2^30 bytes", withHeader(100000, 100000, stream), "too large"},
        {"the largest size, its data far too short", withHeader(16384, 16384, stream), "far too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int channels : {1, 3, 4}) {
            plughost::Image image{2, 2, std::vector<uint8_t>(8, 1), 2};
            std::string error;
            EXPECT_EQ(plughost::decodePNG(c.file, channels, image, error), PngResult::Failed);
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_EQ(image.width, 0) << "a file refused leaves the image empty";
            EXPECT_TRUE(image.pixels.empty());
            EXPECT_LT(image.pixels.capacity(), 1u << 20) << "no room taken for pixels the data cannot fill";
            expectToolReadsItAsStb(c.file, channels, error);
        }
    }
}

// A file cut short anywhere, at a chunk's boundary or inside one, is
// refused (or, cut inside the signature, left to stb, which refuses it too);
// the tool still reads those stb reads (cut inside the end chunk).
TEST(PngDecoder, RefusesAFileCutShortAnywhere) {
    const Kind& palette = kKinds[3];
    const Samples samples = samplesOf(palette, 6, 5);
    const std::vector<size_t> pieces = {10, 0, 10};
    PngFile file = startOf(palette, 6, 5);
    file.chunk("tEXt", std::string("Title\0cut", 9));
    const std::string whole = file.imageData(png_test::zlibStream(rowsOf(samples, 4)), pieces).end().bytes;
    expectReadAsStbReadsIt(whole, 6, 5);
    for (size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE("the first " + std::to_string(size) + " bytes");
        // A copy of exactly that size, so that a read past it is caught.
        const std::vector<char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        const std::string_view bytes(cut.data(), cut.size());
        plughost::Image image;
        std::string error;
        EXPECT_EQ(plughost::decodePNG(bytes, 4, image, error), size < 8 ? PngResult::Declined : PngResult::Failed);
        if (size < 8) EXPECT_FALSE(plughost::decodeImage(bytes, 4, image, error));
        else expectToolReadsItAsStb(std::string(bytes), 4, error);
    }
}

TEST(PngDecoder, PaletteIndicesPastThePaletteAreOpaqueBlack) {
    // Two entries, the first half transparent; indices 0, 1, 2 and 255.
    const Samples indices{4, 1, 1, {0, 1, 2, 255}};
    const std::string file = PngFile{}
                                 .header(4, 1, 3)
                                 .chunk("PLTE", "\x10\x20\x30\x40\x50\x60")
                                 .chunk("tRNS", "\x80")
                                 .imageData(png_test::zlibStream(rowsOf(indices, 0)))
                                 .end()
                                 .bytes;
    plughost::Image image;
    std::string error;
    ASSERT_EQ(plughost::decodePNG(file, 4, image, error), PngResult::Taken) << error;
    const std::vector<uint8_t> expected = {0x10, 0x20, 0x30, 0x80, 0x40, 0x50, 0x60, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(image.pixels, expected);
}

// A reader that keeps its image from frame to frame takes no new room for
// the pixels of a frame of the same size.
TEST(PngDecoder, ReusesTheRoomTheImageHas) {
    const Samples frame = png_test::noiseSamples(64, 48, 4, 8);
    const std::string file = png_test::pngOf(frame, 6, 4);
    plughost::Image image;
    std::string error;
    ASSERT_EQ(plughost::decodePNG(file, 4, image, error), PngResult::Taken) << error;
    const uint8_t* room = image.pixels.data();
    ASSERT_EQ(plughost::decodePNG(file, 4, image, error), PngResult::Taken) << error;
    EXPECT_EQ(image.pixels.data(), room);
    EXPECT_EQ(image.pixels, frame.bytes);
}

namespace {

// `file` with one bit of the CRC of its `index`-th chunk of `type` changed.
std::string withCrcChanged(std::string file, std::string_view type, int index = 0) {
    for (size_t at = 8; at + 12 <= file.size();) {
        const size_t length = static_cast<uint8_t>(file[at]) << 24 | static_cast<uint8_t>(file[at + 1]) << 16 |
                              static_cast<uint8_t>(file[at + 2]) << 8 | static_cast<uint8_t>(file[at + 3]);
        if (std::string_view(file).substr(at + 4, 4) == type && index-- == 0) {
            file[at + 8 + length] ^= 1;
            return file;
        }
        at += 12 + length;
    }
    ADD_FAILURE() << "no chunk " << type;
    return file;
}

}  // namespace

// A checksum that fails shows the file changed after it was written: it is
// refused with a message, and not left to stb, which checks no checksum and
// would take it. Only the chunks a decoder needs are checked, for every
// file (also those stb reads); a damaged ancillary chunk is passed over.
TEST(PngDecoder, RefusesAFileWhoseChecksumFails) {
    const Kind& palette = kKinds[3];
    const Samples samples = samplesOf(palette, 6, 5);
    const uint8_t none[] = {0};
    const std::vector<size_t> pieces = {10};
    const std::string stream = png_test::zlibStream(rowsOf(samples, 4));
    PngFile start = startOf(palette, 6, 5);
    start.chunk("tEXt", std::string("Title\0kept", 10));
    const std::string whole = start.imageData(stream, pieces).end().bytes;
    std::string badAdler = stream;
    badAdler.back() ^= 1;
    const std::string sixteenBit = PngFile{}
                                       .header(3, 2, 6, 16)
                                       .imageData(png_test::zlibStream(
                                           png_test::filteredRows(png_test::noiseSamples(3, 2, 8, 5), none)))
                                       .end()
                                       .bytes;
    struct Case {
        const char* name;
        std::string file;
        const char* message;  // empty: the file is read
    };
    const Case cases[] = {
        {"the header's CRC", withCrcChanged(whole, "IHDR"), "its IHDR chunk fails its CRC checksum"},
        {"the palette's CRC", withCrcChanged(whole, "PLTE"), "its PLTE chunk fails its CRC checksum"},
        {"the first IDAT's CRC", withCrcChanged(whole, "IDAT"), "its IDAT chunk fails its CRC checksum"},
        {"the last IDAT's CRC", withCrcChanged(whole, "IDAT", 1), "its IDAT chunk fails its CRC checksum"},
        {"the end's CRC", withCrcChanged(whole, "IEND"), "its IEND chunk fails its CRC checksum"},
        {"the Adler-32", startOf(palette, 6, 5).imageData(badAdler).end().bytes, "fails its Adler-32 checksum"},
        {"a 16-bit file's IDAT CRC", withCrcChanged(sixteenBit, "IDAT"), "its IDAT chunk fails its CRC checksum"},
        {"a text chunk's CRC", withCrcChanged(whole, "tEXt"), ""},
        {"a 16-bit file whole", sixteenBit, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int channels : {1, 3, 4}) {
            plughost::Image image;
            std::string error;
            const bool read = plughost::decodeImage(c.file, channels, image, error);
            if (!*c.message) {
                EXPECT_TRUE(read) << error;
                continue;
            }
            EXPECT_FALSE(read) << "taken as stb takes it";
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_TRUE(image.pixels.empty());
        }
    }
    plughost::Image image;
    std::string error;
    EXPECT_EQ(plughost::decodePNG(startOf(palette, 6, 5).imageData(badAdler).end().bytes, 4, image, error),
              PngResult::Corrupt);
}
