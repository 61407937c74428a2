// PNG files the tool writes read back as the pixels written, whatever the
// size and the number of bands the encoder splits them into.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "plughost/images/image_files.h"
#include "plughost/images/jpeg_tables.h"

TEST(ImageFiles, WrittenPNGReadsBackExactly) {
    struct Case {
        int width, height, channels;
    };
    // One row; fewer rows than a band; many bands of uneven size; grey and RGB.
    const Case cases[] = {{1, 1, 4}, {7, 31, 4}, {61, 1031, 4}, {33, 200, 1}, {19, 77, 3}};
    const std::string path = ::testing::TempDir() + "image_files_test.png";
    for (const Case& c : cases) {
        plughost::Image image{c.width, c.height, {}, c.channels};
        uint32_t state = 7;
        for (int i = 0; i < c.width * c.height * c.channels; ++i) {
            state = state * 1664525u + 1013904223u;
            // Noise with runs, as grained frames with flat sky have.
            image.pixels.push_back(static_cast<uint8_t>(i % 97 < 40 ? 200 : state >> 24));
        }
        std::string error;
        ASSERT_TRUE(plughost::writePNGFile(path, image, error)) << error;
        plughost::Image back;
        ASSERT_TRUE(plughost::readImage(path, c.channels, back, error)) << error;
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_EQ(back.pixels, image.pixels) << c.width << " x " << c.height << " x " << c.channels;
    }
    std::remove(path.c_str());
}

TEST(ImageFiles, TheOutputFormatFollowsTheExtension) {
    using plughost::ImageFormat;
    struct Case {
        const char* name;
        bool known;
        ImageFormat format;
    };
    const Case cases[] = {
        {"a.png", true, ImageFormat::Png},
        {"A.PNG", true, ImageFormat::Png},
        {"x.tga", true, ImageFormat::Tga},
        {"x.bmp", true, ImageFormat::Bmp},
        {"x.jpg", true, ImageFormat::Jpeg},
        {"x.JPEG", true, ImageFormat::Jpeg},
        {"-", true, ImageFormat::Png},
        {"x.tif", false, {}},
        {"png", false, {}},
        {".png", false, {}},
        {"x.png.txt", false, {}},
        {"frame", false, {}},
    };
    for (const Case& c : cases) {
        ImageFormat format = ImageFormat::Png;
        EXPECT_EQ(plughost::imageFormatForName(c.name, format), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(format, c.format) << c.name;
        }
    }
}

TEST(ImageFiles, EveryFormatReadsBackAsWritten) {
    plughost::Image image{13, 5, {}, 3};
    for (int i = 0; i < 13 * 5 * 3; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 37 % 251));
    using plughost::ImageFormat;
    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Tga, ImageFormat::Bmp, ImageFormat::Jpeg}) {
        std::string bytes, error;
        ASSERT_TRUE(plughost::encodeImage(image, format, 95, bytes, error)) << error;
        plughost::Image back;
        ASSERT_TRUE(plughost::decodeImage(bytes, 3, back, error)) << error;
        EXPECT_EQ(back.width, 13);
        EXPECT_EQ(back.height, 5);
        // JPEG is lossy: only its size is held to.
        if (format != ImageFormat::Jpeg) {
            EXPECT_EQ(back.pixels, image.pixels) << static_cast<int>(format);
        }
    }
}

TEST(ImageFiles, SixteenBitFilesAreReadAsEightBitsWithANote) {
    plughost::Image image;
    plughost::ImageFileNotes notes;
    std::string error;
    ASSERT_TRUE(plughost::readImage(PLUGHOST_FIXTURE_DIR "/sixteen_bit.png", 4, image, error, &notes)) << error;
    EXPECT_TRUE(notes.sixteenBit);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // The high byte of each 16-bit sample: pixel (1, 0) red is 20000 >> 8.
    EXPECT_EQ(image.pixels[4], 20000 >> 8);
    EXPECT_EQ(image.pixels[7], 255);  // opaque
}

TEST(ImageFiles, UnreadableBytesAreRefusedWithTheFileName) {
    plughost::Image image;
    std::string error;
    EXPECT_FALSE(plughost::decodeImage("not an image at all", 4, image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(plughost::readImage(PLUGHOST_FIXTURE_DIR "/wrong_end_name.block", 4, image, error));
    EXPECT_NE(error.find("wrong_end_name.block"), std::string::npos) << error;
}

namespace {

// A JPEG start, one Huffman table segment holding tables with these counts
// of codes (spread over the 16 lengths), scan data with the bytes a scan may
// hold, and the end marker; `tableAfterScan` puts the segment behind the scan.
std::string jpegWithTables(std::initializer_list<int> codes, bool tableAfterScan = false) {
    std::string body;
    for (int count : codes) {
        body += '\x10';
        for (int length = 0; length < 16; ++length) body += static_cast<char>(count / 16 + (length < count % 16));
        body += std::string(count, '\x01');
    }
    const size_t length = body.size() + 2;
    std::string segment = std::string("\xFF\xC4", 2) + static_cast<char>(length >> 8) + static_cast<char>(length) +
                          body;
    const std::string scan = std::string("\xFF\xDA\x00\x02\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xFF\xD1", 14);
    std::string file = std::string("\xFF\xD8", 2);
    file += tableAfterScan ? scan + segment : segment + scan;
    return file + std::string("\xFF\xD9", 2);
}

bool tablesFit(const std::string& file) {
    return jpegHuffmanTablesFit(reinterpret_cast<const uint8_t*>(file.data()), file.size());
}

}  // namespace

// The decoder writes past its tables for a table of more than 256 codes; such
// files are refused before it sees them, wherever the table stands.
TEST(ImageFiles, AJpegHuffmanTableOfMoreThan256CodesIsRefused) {
    EXPECT_TRUE(tablesFit(jpegWithTables({256})));
    EXPECT_TRUE(tablesFit(jpegWithTables({12, 162, 256})));
    EXPECT_FALSE(tablesFit(jpegWithTables({257})));
    EXPECT_FALSE(tablesFit(jpegWithTables({12, 300})));
    EXPECT_FALSE(tablesFit(jpegWithTables({257}, true)));
    const std::string cut = jpegWithTables({300});
    EXPECT_FALSE(tablesFit(cut.substr(0, 6 + 17))) << "counts alone, the codes cut off";
    EXPECT_TRUE(tablesFit(cut.substr(0, 10))) << "too short to hold the counts";
    EXPECT_TRUE(tablesFit("\x89PNG")) << "other formats are left to the decoder";

    const std::string path = ::testing::TempDir() + "image_files_test.jpg";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(cut.data(), 1, cut.size(), file);
    std::fclose(file);
    plughost::Image image;
    std::string error;
    EXPECT_FALSE(plughost::readImage(path, 4, image, error));
    EXPECT_NE(error.find("Huffman table with more than 256 codes"), std::string::npos) << error;
    std::remove(path.c_str());
    // The file the fuzzer first found it with: its second table declares 449 codes.
    EXPECT_FALSE(plughost::readImage(PLUGHOST_FIXTURE_DIR "/jpeg_huffman_table_overflow.jpg", 4, image, error));
    EXPECT_NE(error.find("Huffman table with more than 256 codes"), std::string::npos) << error;
}

TEST(ImageFiles, SizesAFormatCannotHoldAreRefusedBeforeEncoding) {
    using plughost::ImageFormat;
    struct Case {
        ImageFormat format;
        int width, height, channels;
        const char* refusal;  // "" when the file can hold the size
    };
    // TGA and JPEG keep 16-bit sides; a BMP file's size is a signed 32-bit
    // field counting 4-byte-padded rows of 3 (or 4) bytes a pixel.
    const Case cases[] = {
        {ImageFormat::Tga, 65535, 65535, 4, ""},
        {ImageFormat::Tga, 65536, 1, 4, "a TGA file holds at most 65535 pixels a side, not 65536 x 1"},
        {ImageFormat::Tga, 1, 65536, 1, "TGA"},
        {ImageFormat::Jpeg, 65535, 8, 3, ""},
        {ImageFormat::Jpeg, 8, 65536, 3, "a JPEG file holds at most 65535"},
        {ImageFormat::Bmp, 65536, 10000, 3, ""},
        {ImageFormat::Bmp, 27000, 26600, 3, "a BMP file holds at most 2 GB"},
        {ImageFormat::Bmp, 23171, 23171, 4, "a BMP file holds at most 2 GB"},
        {ImageFormat::Bmp, 23170, 23170, 4, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool fits = plughost::imageFitsFormat(c.format, c.width, c.height, c.channels, error);
        EXPECT_EQ(fits, *c.refusal == '\0') << c.width << " x " << c.height << ": " << error;
        if (!fits) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        }
    }
}
