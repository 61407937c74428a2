// PNG files the tool writes read back as the pixels written, whatever the
// size and the number of bands the encoder splits them into.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "plughost/images/image_files.h"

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
        ASSERT_TRUE(plughost::readImageFile(path, c.channels, back, error)) << error;
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_EQ(back.pixels, image.pixels) << c.width << " x " << c.height << " x " << c.channels;
    }
    std::remove(path.c_str());
}
