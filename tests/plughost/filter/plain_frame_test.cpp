// The tool's frame: rows by code, writes into the interleaved output, and
// writes outside the image ignored.
#include <gtest/gtest.h>

#include "plughost/filter/plain_frame.h"
#include "plughost/filter/rgba_split.h"

namespace {

// 3 x 2 pixels: red x, green y, blue 7, alpha 200 + x; flags 10 * x + y.
plughost::PlainFrame smallFrame() {
    // The pixels go in row by row, four bytes each, so pixel (x, y) starts at byte (y * 3 + x) *
    // 4; the tests below count on this.
    plughost::Image image{3, 2, {}, 4};
    std::vector<uint8_t> flags;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            image.pixels.insert(image.pixels.end(),
                                {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, static_cast<uint8_t>(200 + x)});
            // The flags are a separate plane of one byte a pixel, in the same order. Pixel (2, 1)
            // gets 21, a value that tells both its column and its row.
            flags.push_back(static_cast<uint8_t>(10 * x + y));
        }
    }
    return plughost::PlainFrame(std::move(image), flags);
}

}  // namespace

TEST(PlainFrame, RowsByCode) {
    plughost::PlainFrame frame = smallFrame();
    FilterAccess access = frame.access(0, 0.0, 0.1, nullptr);
    struct Case {
        int code;
        uint8_t expected[3];  // row 1
    };
    for (Case c : {Case{kBufferRed, {0, 1, 2}}, Case{kBufferGreen, {1, 1, 1}}, Case{kBufferBlue, {7, 7, 7}},
                   Case{kBufferAlpha, {200, 201, 202}}, Case{kBufferSurfaceFlags, {1, 11, 21}}}) {
        const uint8_t* row = access.getLine(c.code, 1);
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(std::vector<uint8_t>(row, row + 3), std::vector<uint8_t>(c.expected, c.expected + 3)) << c.code;
    }
    // Rows run from 0 to 1 here. A row outside the image and an unknown code both give null
    // instead of a row.
    EXPECT_EQ(access.getLine(kBufferRed, 2), nullptr);
    EXPECT_EQ(access.getLine(kBufferRed, -1), nullptr);
    EXPECT_EQ(access.getLine(99, 0), nullptr);
    // The access was obtained before this call and still follows it: the surface flags turn to
    // null without a new access.
    frame.setHasFlags(false);
    EXPECT_EQ(access.getLine(kBufferSurfaceFlags, 0), nullptr);
}

TEST(PlainFrame, WritesLandInTheOutputAndOutsideWritesAreIgnored) {
    plughost::PlainFrame frame = smallFrame();
    const std::vector<uint8_t> before = frame.output().pixels;
    FilterAccess access = frame.access(0, 0.0, 0.1, nullptr);
    const uint8_t rgb[3] = {50, 60, 70};
    // One point just past each edge. Without a check of x, (3, 0) would land at byte 12, which is
    // pixel (0, 1), and the comparison with the earlier pixels would show it.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, -1}, std::pair{0, 2}}) {
        access.setRGB(x, y, rgb);
        access.setAlpha(x, y, 9);
    }
    EXPECT_EQ(frame.output().pixels, before);
    access.setRGB(2, 1, rgb);
    access.setAlpha(2, 1, 9);
    std::vector<uint8_t> expected = before;
    // Byte 20, the start of the last of the six pixels. Comparing the whole image also shows that
    // no neighbouring pixel was touched.
    const size_t last = (1 * 3 + 2) * 4;
    expected[last] = 50, expected[last + 1] = 60, expected[last + 2] = 70, expected[last + 3] = 9;
    EXPECT_EQ(frame.output().pixels, expected);
}

// A frame read anew into the memory of one written before, of another size:
// the rows are the new image's, and flags the new ones or none.
TEST(PlainFrame, RenewedFrameHasTheNewImagesRows) {
    struct Case {
        int width, height;
        bool flags;
    };
    // A smaller image, a larger one without flags, and one of the old size with flags, each put
    // into a frame that already held 3 x 2 pixels.
    for (Case c : {Case{1, 1, true}, Case{4, 3, false}, Case{3, 2, true}}) {
        plughost::PlainFrame frame = smallFrame();
        // This is the frame's own image, changed in place. renew has to follow before any row is
        // read, since the rows must be set up again for the new size and pixels.
        plughost::Image& image = frame.output();
        image.width = c.width, image.height = c.height;
        image.pixels.clear();
        std::vector<uint8_t> flags;
        for (int i = 0; i < c.width * c.height; ++i) {
            image.pixels.insert(image.pixels.end(), {static_cast<uint8_t>(100 + i), 1, 2, 3});
            if (c.flags) flags.push_back(static_cast<uint8_t>(50 + i));
        }
        frame.renew(flags);
        FilterAccess access = frame.access(0, 0.0, 0.1, nullptr);
        const int y = c.height - 1;
        const uint8_t* red = access.getLine(kBufferRed, y);
        const uint8_t* surface = access.getLine(kBufferSurfaceFlags, y);
        ASSERT_NE(red, nullptr);
        ASSERT_NE(surface, nullptr);
        // For the 1 x 1 image this asks for row 1, which the old frame did have.
        EXPECT_EQ(access.getLine(kBufferRed, c.height), nullptr) << "the old frame's rows are gone";
        for (int x = 0; x < c.width; ++x) {
            EXPECT_EQ(red[x], 100 + y * c.width + x);
            // An empty flags vector still gives a row, filled with zeros, unlike
            // setHasFlags(false), which gives null.
            EXPECT_EQ(surface[x], c.flags ? 50 + y * c.width + x : 0);
        }
    }
}

// Every channel lands in its plane whatever the length: whole blocks of
// sixteen pixels, the pixels after them, and none.
TEST(PlainFrame, SplitPlanesHoldEveryChannelAtEveryLength) {
    // 15, 16 and 17 lie around one block; 33 is two blocks and one pixel, 1000 is 62 blocks and 8
    // pixels.
    for (size_t pixels : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{33}, size_t{1000}}) {
        std::vector<uint8_t> rgba(4 * pixels);
        // Steps of 37 make neighbouring channels differ, but alone would repeat every 256 bytes,
        // or 64 pixels. The i / 7 term shifts each repeat, so data taken from the wrong block
        // shows.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + i / 7);
        std::vector<uint8_t> planes[4];
        uint8_t* targets[4];
        // Each plane has one byte more than it needs, set to 0xAB, to reveal a write past the end.
        // With no pixels it is the plane's only byte.
        for (int c = 0; c < 4; ++c) planes[c].assign(pixels + 1, 0xAB), targets[c] = planes[c].data();
        plughost::splitRGBA(rgba.data(), pixels, targets);
        for (int c = 0; c < 4; ++c) {
            for (size_t i = 0; i < pixels; ++i)
                ASSERT_EQ(planes[c][i], rgba[4 * i + c]) << pixels << " " << c << " " << i;
            EXPECT_EQ(planes[c][pixels], 0xAB) << "nothing written past the end";
        }
    }
}

// Around another host's buffers (as a frei0r filter gets them): the rows come
// from its input, the output starts as the input and takes the writes, and
// one buffer may be both.
TEST(PlainFrame, AroundAnotherHostsBuffersRowsComeFromItsInputAndWritesGoToItsOutput) {
    const std::vector<uint8_t> input = smallFrame().output().pixels;
    for (bool inPlace : {false, true}) {
        // The separate output starts as 0xEE throughout, so pixels nobody writes match the
        // expected input only if renewAround copied them.
        std::vector<uint8_t> in = input, separate(input.size(), 0xEE);
        uint8_t* out = inPlace ? in.data() : separate.data();
        plughost::PlainFrame frame(3, 2);
        frame.renewAround(in.data(), out);
        FilterAccess access = frame.access(0, 0.0, 0.1, nullptr);
        const uint8_t rgb[3] = {50, 60, 70};
        access.setRGB(1, 0, rgb);
        access.setAlpha(1, 0, 9);
        const uint8_t* red = access.getLine(kBufferRed, 0);
        ASSERT_NE(red, nullptr);
        // Pixel (1, 0) has just been given red 50, yet its row must still say 1. In place the
        // write goes over the input itself, so the rows have to be taken before it.
        EXPECT_EQ(std::vector<uint8_t>(red, red + 3), (std::vector<uint8_t>{0, 1, 2})) << "the input, not the writes";
        std::vector<uint8_t> expected = input;
        // Pixel (1, 0) occupies bytes 4 to 7; all the others must equal the input.
        expected[4] = 50, expected[5] = 60, expected[6] = 70, expected[7] = 9;
        EXPECT_EQ(std::vector<uint8_t>(out, out + input.size()), expected) << (inPlace ? "in place" : "apart");
        if (!inPlace) {
            EXPECT_EQ(in, input) << "the input is left as it was";
        }
        EXPECT_EQ(access.getLine(kBufferSurfaceFlags, 1)[2], 0) << "no flags";
        // The frame's own image stays empty, as the writes go straight to the caller's buffer.
        EXPECT_TRUE(frame.output().pixels.empty());
    }
}
