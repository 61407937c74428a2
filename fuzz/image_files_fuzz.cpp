// Image files of every kind the tool reads, made from the input: PNG (grey,
// grey and alpha, RGB, RGBA, 8 or 16 bits a channel), TGA and BMP, from 1 x 1
// up to strips thousands of pixels long, with the input's bytes as pixels.
// Each is read as the frame (RGBA), as the --flags image (grey) and as a
// montage input (RGB), a 16-bit file with a note saying so; the frame and its
// flags go behind the filter's access as the grain verb puts them, and the
// frame written as PNG must read back as the same pixels. The files are well
// formed: the decoder's own handling of damaged files is not what this tries.
// Only the check the tool makes before the decoder, of a JPEG's Huffman
// tables, gets the raw input as well (behind a JPEG's start marker).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/input_reader.h"
#include "plughost/filter/frame_image.h"
#include "plughost/images/image_files.h"
#include "plughost/images/jpeg_tables.h"
#include "plughost/loading/process_id.h"
#include "tests/support/png_test_files.h"

namespace {

constexpr size_t kMostPixels = 16384;

// The files of this process, removed when it ends.
struct Scratch {
    std::string in, out;
    Scratch() {
        const std::string base = "/tmp/image_files_fuzz_" + std::to_string(plughost::processId());
        in = base + ".in", out = base + ".png";
    }
    ~Scratch() {
        std::remove(in.c_str());
        std::remove(out.c_str());
    }
};

const Scratch& scratch() {
    static const Scratch files;
    return files;
}

void put16le(std::string& s, uint32_t v) { s += static_cast<char>(v), s += static_cast<char>(v >> 8); }
void put32le(std::string& s, uint32_t v) { put16le(s, v & 0xFFFF), put16le(s, v >> 16); }

struct Picture {
    int width, height, channels, bytesPerSample;
    std::string samples;  // rows top down, interleaved, big-endian 16-bit samples
};

std::string pngFile(const Picture& p) {
    static const int kColourType[] = {0, 0, 4, 2, 6};
    const size_t rowBytes = static_cast<size_t>(p.width) * p.channels * p.bytesPerSample;
    std::string raw;
    for (int y = 0; y < p.height; ++y) raw += '\0', raw += p.samples.substr(y * rowBytes, rowBytes);
    return png_test::PngFile{}
        .header(static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height), kColourType[p.channels],
                p.bytesPerSample * 8)
        .imageData(png_test::zlibStream(raw))
        .end()
        .bytes;
}

// Grey (type 3) or BGR / BGRA (type 2), rows bottom up.
std::string tgaFile(const Picture& p) {
    std::string tga(2, '\0');
    tga += static_cast<char>(p.channels == 1 ? 3 : 2);
    tga += std::string(9, '\0');
    put16le(tga, p.width), put16le(tga, p.height);
    tga += static_cast<char>(p.channels * 8), tga += static_cast<char>(p.channels == 4 ? 8 : 0);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            const char* s = p.samples.data() + (static_cast<size_t>(y) * p.width + x) * p.channels;
            if (p.channels == 1) tga += s[0];
            else tga += s[2], tga += s[1], tga += s[0];
            if (p.channels == 4) tga += s[3];
        }
    }
    return tga;
}

// 24 or 32 bits a pixel, BGR(A), rows bottom up and padded to 4 bytes.
std::string bmpFile(const Picture& p) {
    const int bytes = p.channels;
    const size_t row = (static_cast<size_t>(p.width) * bytes + 3) & ~static_cast<size_t>(3);
    std::string bmp = "BM";
    put32le(bmp, static_cast<uint32_t>(54 + row * p.height)), put32le(bmp, 0), put32le(bmp, 54);
    put32le(bmp, 40), put32le(bmp, p.width), put32le(bmp, p.height);
    put16le(bmp, 1), put16le(bmp, bytes * 8), put32le(bmp, 0), put32le(bmp, static_cast<uint32_t>(row * p.height));
    put32le(bmp, 2835), put32le(bmp, 2835), put32le(bmp, 0), put32le(bmp, 0);
    for (int y = p.height - 1; y >= 0; --y) {
        std::string line;
        for (int x = 0; x < p.width; ++x) {
            const char* s = p.samples.data() + (static_cast<size_t>(y) * p.width + x) * p.channels;
            line += s[2], line += s[1], line += s[0];
            if (bytes == 4) line += s[3];
        }
        line.resize(row, '\0');
        bmp += line;
    }
    return bmp;
}

// The file the input describes: its kind, channels, depth and size from the
// first bytes, its samples from the rest, over and over.
std::string makeFile(InputReader& in, bool& sixteenBit) {
    const uint32_t kind = in.take(1);
    Picture p{};
    p.width = 1 + static_cast<int>(in.take(2) % kMostPixels);
    p.height = 1 + static_cast<int>(in.take(2) % (kMostPixels / p.width));
    p.channels = 1 + static_cast<int>((kind >> 2) % 4);
    p.bytesPerSample = 1;
    if ((kind & 3) == 0 && (kind & 16)) p.bytesPerSample = 2;
    if ((kind & 3) == 2 && p.channels < 3) p.channels += 2;  // BMP: colour only
    sixteenBit = p.bytesPerSample == 2;
    const size_t count = static_cast<size_t>(p.width) * p.height * p.channels * p.bytesPerSample;
    p.samples.resize(count);
    for (size_t i = 0; i < count; ++i) p.samples[i] = static_cast<char>(in.size ? in.data[i % in.size] : i);
    switch (kind & 3) {
        case 1: return tgaFile(p);
        case 2: return bmpFile(p);
        default: return pngFile(p);
    }
}

bool writeFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

plughost::Image readAs(const std::string& path, int channels, bool sixteenBit = false) {
    plughost::Image image;
    std::string error;
    plughost::ImageFileNotes notes;
    if (!plughost::readImage(path, channels, image, error, &notes) || notes.sixteenBit != sixteenBit) std::abort();
    if (image.width <= 0 || image.height <= 0 || image.channels != channels ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * channels)
        std::abort();
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> jpeg(size + 2);  // exactly its size, so a read past it is caught
    jpeg[0] = 0xFF, jpeg[1] = 0xD8;
    std::copy(data, data + size, jpeg.begin() + 2);
    (void)jpegHuffmanTablesFit(jpeg.data(), jpeg.size());
    InputReader in{data, size};
    bool sixteenBit = false;
    if (!writeFile(scratch().in, makeFile(in, sixteenBit))) std::abort();
    const plughost::Image frame = readAs(scratch().in, 4, sixteenBit);
    const plughost::Image flags = readAs(scratch().in, 1, sixteenBit);
    const plughost::Image montage = readAs(scratch().in, 3, sixteenBit);
    if (flags.width != frame.width || flags.height != frame.height || montage.width != frame.width) std::abort();

    plughost::FrameImage behindAccess(frame.width, frame.height, frame.pixels, flags.pixels);
    if (behindAccess.outputRGBA() != frame.pixels) std::abort();
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (behindAccess.input(kBufferSurfaceFlags, x, y) != flags.pixels[static_cast<size_t>(y) * frame.width + x])
                std::abort();

    std::string error;
    if (!plughost::writePNGFile(scratch().out, frame, error)) std::abort();
    if (readAs(scratch().out, 4).pixels != frame.pixels) std::abort();
    return 0;
}
