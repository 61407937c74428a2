// Outside bytes into our PNG decoder, two ways, by the first byte. Even:
// the rest is the file, as it comes (the seeds are small PNG files of every
// colour type it takes, for libFuzzer to change anywhere). Odd: the rest
// gives a header's size and colour type, a palette and its transparency,
// and rows with their filter bytes, which are deflated and split over IDAT
// chunks here, so that the rows get past the checksum of the zlib stream
// to the filters and the conversions, with data a little short or long.
// Each file is read as 1, 3 and 4 channels: one taken must be an image of
// its size; a built one that stb reads too, with the same pixels (palette
// files apart: stb gives indices past the palette whatever its memory
// held). Files as they come are not handed to stb, whose own faults on
// damaged files (a copy from a null pointer at an empty first IDAT chunk)
// are not this target's to find.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/input_reader.h"
#include "plughost/images/png/png_codec.h"
#include "stb_image.h"
#include "tests/support/png_test_files.h"

namespace {

constexpr int kColourTypes[] = {0, 2, 3, 4, 6};
constexpr int kPixelBytes[] = {1, 3, 1, 2, 4};

std::string taken(InputReader& in, size_t count) {
    count = std::min(count, in.size);
    std::string bytes(reinterpret_cast<const char*>(in.data), count);
    in.data += count, in.size -= count;
    return bytes;
}

// The file the odd form describes: flags, width and height (1 to 64),
// palette entries and (with flag 8) transparency values, then as many rows
// as the rest holds up to that height (their filter bytes taken as they
// are with flag 16, else made 0 to 4), a byte dropped (32) or added (64),
// the stream split in 1 or 2 pieces (128).
std::string builtFile(InputReader& in) {
    const uint32_t flags = in.take(1);
    const size_t kind = (flags & 7) % 5;
    const uint32_t width = 1 + in.take(1) % 64, tallest = 1 + in.take(1) % 64;
    const std::string palette = taken(in, 3 * in.take(1));
    const std::string transparency = flags & 8 ? taken(in, in.take(1)) : "";
    const size_t rowBytes = 1 + width * kPixelBytes[kind];
    const uint32_t height = static_cast<uint32_t>(std::clamp<size_t>(in.size / rowBytes, 1, tallest));
    std::string rows = taken(in, rowBytes * height);
    if (!(flags & 16))
        for (size_t at = 0; at < rows.size(); at += rowBytes) rows[at] = static_cast<char>(rows[at] % 5);
    if (flags & 32 && !rows.empty()) rows.pop_back();
    if (flags & 64) rows += '\0';

    png_test::PngFile png;
    png.header(width, height, kColourTypes[kind]);
    if (!palette.empty()) png.chunk("PLTE", palette);
    if (flags & 8) png.chunk("tRNS", transparency);
    const std::string stream = png_test::zlibStream(rows);
    std::vector<size_t> pieces;
    if (flags & 128) pieces.push_back(stream.size() / 2);
    return png.imageData(stream, pieces).end().bytes;
}

void check(const std::vector<uint8_t>& file, int channels, bool built) {
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    plughost::Image image;
    std::string error;
    const plughost::PngResult result = plughost::decodePNG(bytes, channels, image, error);
    if (result == plughost::PngResult::Failed && error.empty()) std::abort();
    if (result != plughost::PngResult::Taken) return;
    if (image.width <= 0 || image.height <= 0 || image.channels != channels ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * channels)
        std::abort();
    if (!built || file[25] == 3) return;  // [25]: a built file's colour type
    int width = 0, height = 0, inFile = 0;
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &inFile,
                                            channels);
    if (!pixels) return;
    const bool same = width == image.width && height == image.height &&
                      std::equal(image.pixels.begin(), image.pixels.end(), pixels);
    stbi_image_free(pixels);
    if (!same) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    const bool built = (in.take(1) & 1) != 0;
    std::vector<uint8_t> file;  // exactly its size, so that a read past it is caught
    if (built) {
        const std::string png = builtFile(in);
        file.assign(png.begin(), png.end());
    } else {
        file.assign(in.data, in.data + in.size);
    }
    for (int channels : {1, 3, 4}) check(file, channels, built);
    return 0;
}
