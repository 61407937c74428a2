/*
 * Turns packed picture bytes into a new panel image, or returns null as soon as a check fails.
 * DecodePackedImage checks the signature, header and type through one ByteReader, whose position
 * then runs on through the palette and the rows, so everything must be read in stored order.
 * decodeRows chooses a decoder for each row; the row decoders take pixels from readPixel and store
 * them through a fresh RowWriter, which keeps the row's bounds. A false result travels straight
 * up, and the half-filled image is destroyed at the top.
 */
#include "grain/images/packed_image.h"

#include <algorithm>

namespace {

// Every byte of the data goes through here: reading past the end fails.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    bool read(uint8_t& out) {
        if (position_ >= data_.size()) return false;
        out = data_[position_++];
        return true;
    }
    // Joins the two bytes high byte first: 01 then 68 gives 0x0168, which is 360. When the data
    // ends early, out keeps its old value, but a first byte that was read stays consumed.
    bool readBigEndian16(uint16_t& out) {
        uint8_t high = 0, low = 0;
        if (!read(high) || !read(low)) return false;
        out = static_cast<uint16_t>(high << 8 | low);
        return true;
    }
    size_t position() const { return position_; }
    size_t remaining() const { return data_.size() - position_; }

private:
    // A borrowed view: the caller's bytes must outlive the reader.
    std::span<const uint8_t> data_;
    // Never passes data_.size(), so the subtraction in remaining() cannot wrap round.
    size_t position_ = 0;
};

struct Rgb {
    uint8_t red, green, blue;
};

using Palette = std::array<Rgb, kPaletteEntries>;

// Reads one pixel: an index into the palette, or three bytes without one.
bool readPixel(ByteReader& reader, const Palette* palette, Rgb& out) {
    // A one-byte index reaches at most 255 and the palette has 256 entries, so no range check is
    // needed.
    if (palette) {
        uint8_t index = 0;
        if (!reader.read(index)) return false;
        out = (*palette)[index];
        return true;
    }
    return reader.read(out.red) && reader.read(out.green) && reader.read(out.blue);
}

// Fills one stored row (blue, green, red) pixel by pixel and refuses pixels
// beyond its end. A delta row combines each byte with the row above.
class RowWriter {
public:
    // A null above stores the pixels as they come. Otherwise above must be a row that is already
    // decoded, of at least the same width.
    RowWriter(uint8_t* row, const uint8_t* above, uint16_t width) : row_(row), above_(above), width_(width) {}

    bool put(const Rgb& pixel) {
        if (filled_ >= width_) return false;
        size_t at = size_t{filled_} * 3;
        uint8_t bytes[3] = {pixel.blue, pixel.green, pixel.red};
        // The bytes are put in stored order before they are combined, so blue meets blue: a delta
        // byte of 0x10 over 0x13 stores 0x03.
        for (size_t i = 0; i < 3; ++i) row_[at + i] = above_ ? bytes[i] ^ above_[at + i] : bytes[i];
        ++filled_;
        return true;
    }
    bool full() const { return filled_ == width_; }

private:
    uint8_t* row_;
    const uint8_t* above_;
    uint16_t width_;
    uint16_t filled_ = 0;
};

bool decodeRawRow(ByteReader& reader, const Palette* palette, RowWriter& row) {
    Rgb pixel{};
    while (!row.full()) {
        if (!readPixel(reader, palette, pixel) || !row.put(pixel)) return false;
    }
    return true;
}

// Every packet adds at least one pixel or fails, so the loop ends within the
// row's width.
bool decodeRunLengthRow(ByteReader& reader, const Palette* palette, uint8_t repeatFrom, RowWriter& row) {
    Rgb pixel{};
    while (!row.full()) {
        uint8_t control = 0;
        if (!reader.read(control)) return false;
        if (control < repeatFrom) {
            // The control byte is one less than the number of literal pixels: 4 brings five
            // pixels, and 0 still brings one.
            for (int i = 0; i <= control; ++i) {
                if (!readPixel(reader, palette, pixel) || !row.put(pixel)) return false;
            }
        } else {
            if (!readPixel(reader, palette, pixel)) return false;
            // The count is at least one at either boundary: 0x7F gives 1, 0x80 gives 2 and 0xFF
            // gives 129. A count reaching past the row's end makes put refuse and the picture
            // fail; it is not cut short.
            for (int i = 0; i < control - 126; ++i) {
                if (!row.put(pixel)) return false;
            }
        }
    }
    return true;
}

constexpr uint8_t kPaletteRepeatFrom = 0x80;
constexpr uint8_t kTrueColourRepeatFrom = 0x7F;
// The longest repeat, 255 - 126; a literal packet is shorter than this under both boundaries.
constexpr uint64_t kMostPixelsPerPacket = 129;

// The fewest bytes that can hold the pixels of an image, so that a header
// promising more than the data can fill is refused before allocating.
uint64_t fewestPixelBytes(uint8_t type, uint16_t width, uint16_t height) {
    // Rounds up to whole packets: a width of 360 gives (360 + 128) / 129 = 3.
    uint64_t packets = (uint64_t{width} + kMostPixelsPerPacket - 1) / kMostPixelsPerPacket;
    switch (type) {
        // Multiplied in 64 bits, as 65535 x 65535 x 3 is far past what 32 bits hold.
        case kPackedRaw: return uint64_t{width} * height * 3;
        case kPackedPalette: return kPaletteEntries * 3 + uint64_t{height} * (1 + packets * 2);
        default: return uint64_t{height} * (1 + packets * 4);
    }
}

bool decodeRows(ByteReader& reader, uint8_t type, PanelImage& image) {
    const size_t stride = panelImageRowBytes(image.width);
    Palette palette{};
    const Palette* indices = nullptr;
    if (type == kPackedPalette) {
        // The palette's own entries are stored as colour triples, so they are read with no
        // palette; indices is set only once all of them are in.
        for (Rgb& entry : palette) {
            if (!readPixel(reader, nullptr, entry)) return false;
        }
        indices = &palette;
    }
    const uint8_t repeatFrom = type == kPackedPalette ? kPaletteRepeatFrom : kTrueColourRepeatFrom;
    for (uint16_t y = 0; y < image.height; ++y) {
        uint8_t* row = image.rows + stride * y;
        uint8_t mode = kRowRaw;
        // Pictures of the raw type carry no mode bytes: mode keeps kRowRaw and nothing is
        // consumed.
        if (type != kPackedRaw && !reader.read(mode)) return false;
        bool decoded = false;
        if (mode == kRowRaw) {
            RowWriter writer(row, nullptr, image.width);
            decoded = decodeRawRow(reader, indices, writer);
        } else if (mode == kRowRunLength) {
            RowWriter writer(row, nullptr, image.width);
            decoded = decodeRunLengthRow(reader, indices, repeatFrom, writer);
        } else if (mode == kRowDelta && type == kPackedTrueColour && y > 0) {
            // Needs y > 0, or row - stride would point before the first row. Going from the top
            // down means the row above is already complete when it is combined.
            RowWriter writer(row, row - stride, image.width);
            decoded = decodeRunLengthRow(reader, indices, repeatFrom, writer);
        }
        // Also catches a mode that matched no branch, since decoded starts out false.
        if (!decoded) return false;
    }
    return true;
}

}  // namespace

PanelImage* DecodePackedImage(std::span<const uint8_t> data, size_t* consumed) {
    // Cleared first, so every failing return below reports zero bytes taken.
    if (consumed) *consumed = 0;
    ByteReader reader(data);
    for (uint8_t expected : kPackedImageSignature) {
        uint8_t byte = 0;
        if (!reader.read(byte) || byte != expected) return nullptr;
    }
    uint16_t width = 0, height = 0;
    uint8_t type = 0;
    if (!reader.readBigEndian16(width) || !reader.readBigEndian16(height) || !reader.read(type)) return nullptr;
    if (type != kPackedPalette && type != kPackedTrueColour && type != kPackedRaw) return nullptr;
    if (reader.remaining() < fewestPixelBytes(type, width, height)) return nullptr;

    PanelImage* image = createPanelImage(width, height);
    if (!image) return nullptr;
    if (!decodeRows(reader, type, *image)) {
        destroyPanelImage(image);
        return nullptr;
    }
    // Counts the signature and header too. Bytes after the last row are left unread and are no
    // error.
    if (consumed) *consumed = reader.position();
    return image;
}
