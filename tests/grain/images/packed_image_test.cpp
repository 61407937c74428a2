// The packed picture decoder: every type and row mode, the packet
// boundaries, delta rows, and data that breaks the rules.
#include <gtest/gtest.h>

#include <vector>

#include "grain/images/packed_image.h"
#include "tests/support/failing_allocation.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The nine bytes that open a picture: four signature bytes, width and height with the high byte
// first, then the type. A width of 129 becomes 0, 129.
Bytes header(uint16_t width, uint16_t height, uint8_t type) {
    return {0xFB, 0x07, 0xF4, 0x0B, uint8_t(width >> 8), uint8_t(width), uint8_t(height >> 8), uint8_t(height), type};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes repeated(size_t count, const Bytes& unit) {
    Bytes out;
    for (size_t i = 0; i < count; ++i) out = out + unit;
    return out;
}

// A palette whose entry i is (i, 255 - i, i / 2).
Bytes rampPalette() {
    Bytes out;
    // Entries are red, green, blue, so the whole palette is 768 bytes; entry 200 is (200, 55,
    // 100).
    for (int i = 0; i < 256; ++i) out = out + Bytes{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
    return out;
}
// Must keep the same formula as rampPalette, because the palette cases compare decoded pixels with
// it.
Rgb rampColour(int i) { return {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)}; }

// Undoes the blue, green, red order of the stored rows. It checks no bounds, so a test must first
// assert that the image exists and keep x and y inside it.
Rgb pixel(const PanelImage& image, int x, int y) {
    const uint8_t* p = image.rows + panelImageRowBytes(image.width) * y + x * 3;
    return {p[2], p[1], p[0]};
}

// Decodes and checks that the picture took exactly the whole data.
struct Decoded {
    // Asserts nothing itself: a refused picture leaves image null, and the tests compare consumed
    // with size.
    explicit Decoded(const Bytes& data) : size(data.size()), image(DecodePackedImage(data, &consumed)) {}
    ~Decoded() { destroyPanelImage(image); }
    // Declared before image on purpose. Members are initialised in declaration order, so the zero
    // is in place before the decoder writes its count; declared after image, it would wipe that
    // count.
    size_t consumed = 0;
    size_t size;
    PanelImage* image;
};

// Makes each test here a leak test as well. TearDown runs once the test body has ended, when its
// Decoded objects have already destroyed their images, so the number of live blocks must be back
// where SetUp found it.
class PackedImage : public ::testing::Test {
protected:
    void SetUp() override {
        failing_allocation::reset();
        blocks_ = failing_allocation::liveBlocks();
    }
    void TearDown() override { EXPECT_EQ(failing_allocation::liveBlocks(), blocks_); }

private:
    long blocks_ = 0;
};

}  // namespace

TEST_F(PackedImage, RawPicturesBecomeBlueGreenRedRowsPaddedWithZeros) {
    // A raw picture has neither palette nor row mode bytes: 2 x 2 pixels of three bytes follow the
    // header directly.
    Decoded d(header(2, 2, kPackedRaw) + Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_NE(d.image, nullptr);
    EXPECT_EQ(d.consumed, d.size);
    const PanelImage& image = *d.image;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.bitsPerPixel, 24);
    const Bytes rows(image.rows, image.rows + 16);
    // Two pixels fill 6 bytes and the row is padded to 8, so the second row starts at offset 8 and
    // both rows take 16.
    EXPECT_EQ(rows, (Bytes{3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0}));
    const BitmapHeader& h = image.header;
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, 2);
    // In a Windows bitmap header a negative height means that the top row comes first, which is
    // the order of the rows above.
    EXPECT_EQ(h.height, -2);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitsPerPixel, 24);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.imageSize, 0u);
    EXPECT_EQ(h.xPixelsPerMetre, 1);
    EXPECT_EQ(h.yPixelsPerMetre, 1);
    EXPECT_EQ(h.coloursUsed, 0u);
    EXPECT_EQ(h.coloursImportant, 0u);
    EXPECT_EQ(image.memoryContext, nullptr);
    EXPECT_EQ(image.bitmap, nullptr);
}

// One row per case; `expected(x)` is the colour of pixel x.
struct RowCase {
    const char* what;
    uint16_t width;
    uint8_t type;
    Bytes row;  // the row mode and its data
    // A plain function pointer, so the lambdas in the table can capture nothing and must work the
    // colour out from x alone.
    Rgb (*expected)(int x);
};

TEST_F(PackedImage, RowModesAndPacketBoundaries) {
    const Bytes literal128 = [] {
        Bytes b;
        for (int i = 0; i < 128; ++i) b.push_back(uint8_t(i));
        return b;
    }();
    // Red alone changes from pixel to pixel, so a literal run read from a wrong offset shows up as
    // a wrong colour.
    const Bytes literal127Rgb = [] {
        Bytes b;
        for (int i = 0; i < 127; ++i) b = b + Bytes{uint8_t(i), 1, 2};
        return b;
    }();
    // The control byte splits differently by type. In palette rows 0x00 to 0x7F announce n + 1
    // literal pixels, and from 0x80 on n - 126 repeated ones: 0x80 gives 2, 0xFF gives 129. In
    // true colour rows repeats start one earlier, at 0x7F, which gives 1, so the longest literal
    // run is 0x7E with 127 pixels.
    const RowCase cases[] = {
        {"palette, raw row", 3, kPackedPalette, {0, 7, 8, 9}, [](int x) { return rampColour(7 + x); }},
        {"palette, 0x7F: 128 literal pixels", 128, kPackedPalette, Bytes{1, 0x7F} + literal128, rampColour},
        {"palette, 0x80: 2 repeated pixels", 2, kPackedPalette, {1, 0x80, 200}, [](int) { return rampColour(200); }},
        {"palette, 0xFF: 129 repeated pixels", 129, kPackedPalette, {1, 0xFF, 5}, [](int) { return rampColour(5); }},
        {"palette, packets side by side",
         4,
         kPackedPalette,
         {1, 0x00, 9, 0x81, 3},
         [](int x) { return rampColour(x == 0 ? 9 : 3); }},
        {"true colour, raw row",
         2,
         kPackedTrueColour,
         {0, 1, 2, 3, 4, 5, 6},
         [](int x) {
             return Rgb{uint8_t(1 + 3 * x), uint8_t(2 + 3 * x), uint8_t(3 + 3 * x)};
         }},
        {"true colour, 0x7E: 127 literal pixels", 127, kPackedTrueColour, Bytes{1, 0x7E} + literal127Rgb,
         [](int x) {
             return Rgb{uint8_t(x), 1, 2};
         }},
        {"true colour, 0x7F: 1 repeated pixel",
         1,
         kPackedTrueColour,
         {1, 0x7F, 10, 20, 30},
         [](int) {
             return Rgb{10, 20, 30};
         }},
        {"true colour, 0xFF: 129 repeated pixels",
         129,
         kPackedTrueColour,
         {1, 0xFF, 10, 20, 30},
         [](int) {
             return Rgb{10, 20, 30};
         }},
    };
    for (const RowCase& c : cases) {
        // Just the palette type carries a palette, between header and rows; in a true colour
        // picture those 768 bytes would be read as row data.
        Bytes data = header(c.width, 1, c.type) + (c.type == kPackedPalette ? rampPalette() : Bytes{}) + c.row;
        Decoded d(data);
        ASSERT_NE(d.image, nullptr) << c.what;
        EXPECT_EQ(d.consumed, d.size) << c.what;
        EXPECT_EQ(d.image->width, c.width) << c.what;
        for (int x = 0; x < c.width; ++x) ASSERT_EQ(pixel(*d.image, x, 0), c.expected(x)) << c.what << " x " << x;
    }
}

TEST_F(PackedImage, DeltaRowsCombineWithTheRowAbove) {
    const Bytes first = {1, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // three literal pixels
    // all-zero packets repeat the row above, in literal or repeated form
    for (const Bytes& zeros : {Bytes{2, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Bytes{2, 0x81, 0, 0, 0}}) {
        // Row mode 2 marks a delta row. Both forms cover the full width of three: 0x02 is three
        // literal pixels and 0x81 one pixel repeated three times.
        Decoded d(header(3, 2, kPackedTrueColour) + first + zeros);
        ASSERT_NE(d.image, nullptr);
        EXPECT_EQ(d.consumed, d.size);
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel(*d.image, x, 1), pixel(*d.image, x, 0));
    }
    // a repeated pixel combines with each pixel above in turn
    Decoded d(header(3, 3, kPackedTrueColour) + first + Bytes{2, 0x81, 0xFF, 0x00, 0x0F} + Bytes{2, 0x81, 0, 0, 0});
    ASSERT_NE(d.image, nullptr);
    // Combining is an exclusive or per channel, in red, green, blue order: (1, 2, 3) with (0xFF,
    // 0x00, 0x0F) gives (254, 2, 12).
    EXPECT_EQ(pixel(*d.image, 0, 1), (Rgb{1 ^ 0xFF, 2, 3 ^ 0x0F}));
    EXPECT_EQ(pixel(*d.image, 2, 1), (Rgb{7 ^ 0xFF, 8, 9 ^ 0x0F}));
    // The third row builds on the second as already combined, not on its stored delta bytes, so
    // zeros reproduce (248, 8, 6) here.
    EXPECT_EQ(pixel(*d.image, 2, 2), pixel(*d.image, 2, 1));
}

TEST_F(PackedImage, TrailingBytesAreLeftUnread) {
    Bytes picture = header(1, 1, kPackedTrueColour) + Bytes{1, 0x7F, 1, 2, 3};
    Decoded d(picture + Bytes{0xAA, 0xBB});
    ASSERT_NE(d.image, nullptr);
    // The picture is 14 bytes and the data 16. The count must stop at 14, so that a caller can
    // tell where the picture ends.
    EXPECT_EQ(d.consumed, picture.size());
}

TEST_F(PackedImage, DataBreakingTheRulesGivesNoImage) {
    const Bytes palette = rampPalette();
    // The packet cases overrun by one pixel where they can: 0x02 and 0x81 both stand for three
    // pixels in a row two wide.
    const struct {
        const char* what;
        Bytes data;
    } cases[] = {
        {"nothing", {}},
        {"wrong signature", Bytes{0xFB, 0x07, 0xF4, 0x0C, 0, 1, 0, 1, 4, 1, 2, 3}},
        {"unknown type 1", header(1, 1, 1) + Bytes{1, 0x7F, 1, 2, 3}},
        {"unknown type 5", header(1, 1, 5) + Bytes{1, 2, 3}},
        {"unknown row mode", header(1, 1, kPackedTrueColour) + Bytes{3, 1, 2, 3, 4}},
        {"delta row in a palette picture", header(1, 2, kPackedPalette) + palette + Bytes{1, 0x00, 4, 2, 0x00, 0}},
        {"delta as the first row", header(1, 1, kPackedTrueColour) + Bytes{2, 0x7F, 0, 0, 0}},
        {"literal packet past the row", header(2, 1, kPackedTrueColour) + Bytes{1, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"repeat packet past the row", header(2, 1, kPackedPalette) + palette + Bytes{1, 0x81, 4}},
        {"repeat past the row, then more", header(2, 2, kPackedTrueColour) + repeated(2, Bytes{1, 0xFF, 1, 2, 3})},
        {"header promising far more than the data", header(65535, 65535, kPackedTrueColour) + Bytes{1, 0xFF, 1, 2, 3}},
        {"raw picture short of a byte", header(2, 1, kPackedRaw) + Bytes{1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        failing_allocation::reset();
        EXPECT_EQ(DecodePackedImage(c.data), nullptr) << c.what;
    }
    // refused before anything is allocated
    failing_allocation::reset();
    // Signature, type and palette are all in order, and just the rows are absent, so the refusal
    // has to come from weighing the promised size against the data.
    EXPECT_EQ(DecodePackedImage(header(65535, 65535, kPackedPalette) + palette), nullptr);
    // The vectors joined in the call above are built after the reset and must still leave the
    // count at 0, so it covers the decoder's allocations and not those of the test's own vectors.
    EXPECT_EQ(failing_allocation::calls(), 0);
}

TEST_F(PackedImage, EveryShorterPrefixOfAPictureGivesNoImage) {
    // One row of each mode, 33 bytes in all: raw, then a literal pixel followed by two repeated
    // ones, then a delta row of zeros. The prefixes therefore end inside the header, inside
    // packets and exactly between rows.
    const Bytes picture = header(3, 3, kPackedTrueColour) + Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} +
                          Bytes{1, 0x00, 9, 9, 9, 0x80, 1, 1, 1} + Bytes{2, 0x81, 0, 0, 0};
    for (size_t length = 0; length < picture.size(); ++length) {
        Bytes prefix(picture.begin(), picture.begin() + static_cast<long>(length));
        EXPECT_EQ(DecodePackedImage(prefix), nullptr) << "first " << length << " bytes";
    }
    // The control for the loop above: the full picture decodes, so the prefixes were refused for
    // their missing bytes and not for a mistake in the data.
    Decoded whole(picture);
    ASSERT_NE(whole.image, nullptr);
    EXPECT_EQ(whole.consumed, picture.size());
    EXPECT_EQ(pixel(*whole.image, 2, 1), (Rgb{1, 1, 1}));
}

TEST_F(PackedImage, ExhaustedMemoryGivesNoImageAndKeepsNothing) {
    const Bytes picture = header(5, 2, kPackedPalette) + rampPalette() + Bytes{1, 0x83, 1, 1, 0x83, 2};
    failing_allocation::reset();
    // A run without failures, to learn how many allocations there are to fail.
    destroyPanelImage(DecodePackedImage(picture));
    const long calls = failing_allocation::calls();
    // With a count of zero the loop below would pass without testing anything.
    ASSERT_GT(calls, 0);
    // Allocations are numbered from 1. A block left behind by any round stays live until TearDown
    // compares the totals.
    for (long n = 1; n <= calls; ++n) {
        failing_allocation::reset();
        failing_allocation::failCall(n);
        EXPECT_EQ(DecodePackedImage(picture), nullptr) << "allocation " << n << " failing";
    }
}

// Destroy gives back every block decoding took, and a null image is no image.
TEST_F(PackedImage, DestroyReleasesEveryBlockAndTakesNull) {
    const Bytes picture = header(5, 2, kPackedPalette) + rampPalette() + Bytes{1, 0x83, 1, 1, 0x83, 2};
    const long before = failing_allocation::liveBlocks();
    PanelImage* image = DecodePackedImage(picture);
    ASSERT_NE(image, nullptr);
    // Shows that the counter sees the image's blocks; without this the equality after the destroy
    // could hold for a counter that never moved.
    EXPECT_GT(failing_allocation::liveBlocks(), before);
    destroyPanelImage(image);
    EXPECT_EQ(failing_allocation::liveBlocks(), before);
    failing_allocation::reset();
    destroyPanelImage(nullptr);
    EXPECT_EQ(failing_allocation::calls(), 0);
    EXPECT_EQ(failing_allocation::liveBlocks(), before);
}

TEST_F(PackedImage, TheLargestImageIsRefusedWhereItsSizeCannotBeCounted) {
    // A row of 65535 pixels takes 196605 bytes, 196608 with padding, and 65535 such rows come to
    // 12884705280 bytes. That is past the 4294967295 a 32-bit size can hold, so the product would
    // wrap to a much smaller block.
    if (sizeof(size_t) > 4) GTEST_SKIP() << "a 64-bit size counts every image's bytes";
    failing_allocation::reset();
    // Calls the allocating function directly, since the decoder turns down so large a header for
    // lack of data before it gets this far.
    EXPECT_EQ(createPanelImage(65535, 65535), nullptr);
    EXPECT_EQ(failing_allocation::calls(), 0);
}
