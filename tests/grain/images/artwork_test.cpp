// The pictures the module carries: each decodes to its size from exactly its
// data and shows exactly its source picture. They are also written out as
// PNG files under the build tree for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image.h"
#include "stb_image_write.h"

#include "grain/images/packed_artwork.h"
#include "grain/images/packed_image.h"
#include "tests/support/failing_allocation.h"

namespace {

// Decodes the embedded pictures and compares them with the PNG files of the same names in the
// source tree. Each table entry gives a picture's data, size and packed type, and runs through
// both parameterised tests. The decoder's blue, green, red rows are first turned into tightly
// packed red, green, blue, the order stb_image uses, which serves both the comparison and the PNG
// written out.
struct Artwork {
    const char* name;
    std::span<const uint8_t> (*packed)();
    uint16_t width, height;
    uint8_t type;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// Artwork. Failures then show the picture's name instead of the struct's raw bytes.
void PrintTo(const Artwork& art, std::ostream* out) { *out << art.name; }

const Artwork kArtwork[] = {
    {"title_banner", packedTitleImage, 360, 29, kPackedTrueColour},
    {"panel_background", packedBackgroundImage, 360, 413, kPackedPalette},
    {"about_picture", packedAboutImage, 320, 275, kPackedTrueColour},
};

// The image's pixels as red, green, blue rows without padding.
std::vector<uint8_t> redGreenBlue(const PanelImage& image) {
    std::vector<uint8_t> out;
    for (int y = 0; y < image.height; ++y) {
        // Rows start at padded distances. Widths of 360 and 320 give 1080 and 960 bytes, which
        // need no padding, but the step keeps this right for other widths.
        const uint8_t* row = image.rows + panelImageRowBytes(image.width) * y;
        for (int x = 0; x < image.width; ++x) out.insert(out.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    return out;
}

class PanelArtwork : public ::testing::TestWithParam<Artwork> {};

}  // namespace

TEST_P(PanelArtwork, DecodesToItsSizeFromExactlyItsData) {
    const Artwork& art = GetParam();
    std::span<const uint8_t> data = art.packed();
    // Has to stop the test on failure, since the type is read next from byte 8, behind the
    // signature, width and height.
    ASSERT_GT(data.size(), kPackedHeaderSize);
    EXPECT_EQ(data[8], art.type);
    size_t consumed = 0;
    PanelImage* image = DecodePackedImage(data, &consumed);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, art.width);
    EXPECT_EQ(image->height, art.height);
    EXPECT_EQ(consumed, data.size());
    destroyPanelImage(image);
}

TEST_P(PanelArtwork, ShowsItsSourcePictureAndIsWrittenOut) {
    const Artwork& art = GetParam();
    PanelImage* image = DecodePackedImage(art.packed());
    ASSERT_NE(image, nullptr);
    std::vector<uint8_t> pixels = redGreenBlue(*image);

    std::string source = std::string(ARTWORK_SOURCE_DIR) + "/" + art.name + ".png";
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for three channels whatever the file holds; channels only receives the
    // file's own count.
    stbi_uc* expected = stbi_load(source.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(expected, nullptr) << source;
    EXPECT_EQ(width, art.width);
    EXPECT_EQ(height, art.height);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), expected)) << art.name << " differs from " << source;
    stbi_image_free(expected);

    std::filesystem::create_directories(ARTWORK_OUTPUT_DIR);
    std::string out = std::string(ARTWORK_OUTPUT_DIR) + "/" + art.name + ".png";
    // The row step is width * 3 because pixels no longer has any padding. A return of 0 means the
    // file could not be written.
    EXPECT_NE(stbi_write_png(out.c_str(), image->width, image->height, 3, pixels.data(), image->width * 3), 0) << out;
    destroyPanelImage(image);
}

// The names become part of the test names, so they have to be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Artwork, PanelArtwork, ::testing::ValuesIn(kArtwork),
                         [](const auto& info) { return std::string(info.param.name); });
