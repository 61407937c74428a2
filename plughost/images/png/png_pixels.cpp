/*
 * Picks a conversion loop compiled for the pair of input and output pixel sizes, so the size tests
 * are settled before any pixel is read. Palette images run their 256 entries through the same
 * loops first, then copy one finished entry a pixel. Sizes index the table unchecked: callers must
 * keep to 1 to 4 bytes in and 1, 3 or 4 out.
 */
#include "plughost/images/png/png_pixels.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace plughost {

namespace {

using Convert = void (*)(const uint8_t* in, uint8_t* out, size_t pixels);

// The weights add up to 256, so white gives 65280 >> 8 = 255 and no result overflows a byte.
uint8_t greyOf(int red, int green, int blue) { return static_cast<uint8_t>((red * 77 + green * 150 + blue * 29) >> 8); }

// `In` bytes a pixel (grey, grey and alpha, RGB, RGBA) to `Out` (grey, RGB, RGBA).
template <int In, int Out>
void convert(const uint8_t* in, uint8_t* out, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, in += In, out += Out) {
        // Below three bytes a pixel, in[1] is alpha or the next pixel, so green and blue reread
        // in[0].
        const uint8_t red = in[0], green = in[In >= 3 ? 1 : 0], blue = in[In >= 3 ? 2 : 0];
        if constexpr (Out == 1) {
            out[0] = In <= 2 ? red : greyOf(red, green, blue);
        } else {
            out[0] = red, out[1] = green, out[2] = blue;
            if constexpr (Out == 4) out[3] = In == 2 ? in[1] : In == 4 ? in[3] : 255;
        }
    }
}

// By bytes a pixel in (1 to 4) and out (1, 3, 4: indices 0, 1, 2).
constexpr std::array<std::array<Convert, 3>, 4> kConverts = {{
    {convert<1, 1>, convert<1, 3>, convert<1, 4>},
    {convert<2, 1>, convert<2, 3>, convert<2, 4>},
    {convert<3, 1>, convert<3, 3>, convert<3, 4>},
    {convert<4, 1>, convert<4, 3>, convert<4, 4>},
}};

Convert converter(int in, int out) { return kConverts[static_cast<size_t>(in) - 1][out == 1 ? 0 : out - 2]; }

// Each index's entry as the output pixel, then one copy a pixel.
template <int Out>
void lookUp(const uint8_t* in, const std::array<uint8_t, 256 * 4>& entries, uint8_t* out, size_t pixels) {
    // Entries are packed at Out bytes: with Out 3, index 5 starts at byte 15.
    for (size_t i = 0; i < pixels; ++i, out += Out) std::memcpy(out, &entries[size_t{in[i]} * Out], Out);
}

void convertPalette(const uint8_t* in, const PngChunks& chunks, int channels, uint8_t* out, size_t pixels) {
    std::array<uint8_t, 256 * 4> entries;
    // All 256 entries are converted, so no index needs a range check.
    converter(4, channels)(chunks.palette.data(), entries.data(), 256);
    if (channels == 1) lookUp<1>(in, entries, out, pixels);
    else if (channels == 3) lookUp<3>(in, entries, out, pixels);
    else lookUp<4>(in, entries, out, pixels);
}

}  // namespace

void convertPngPixels(const uint8_t* samples, const PngChunks& chunks, int channels, uint8_t* out) {
    const size_t pixels = static_cast<size_t>(chunks.width) * static_cast<size_t>(chunks.height);
    // Indices take one byte a pixel, as grey does, so the colour type must decide first.
    if (chunks.colourType == kPngPalette) return convertPalette(samples, chunks, channels, out, pixels);
    converter(chunks.pixelBytes, channels)(samples, out, pixels);
}

}  // namespace plughost
