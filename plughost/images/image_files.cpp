#include "plughost/images/image_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <new>

#include "plughost/files/input_file.h"
#include "plughost/files/output_file.h"
#include "plughost/images/jpeg_tables.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "stb_image_write.h"

#if PLUGHOST_OWN_PNG
#include "plughost/images/png/png_codec.h"
#endif

namespace plughost {

namespace {

// Larger than any picture a user grains, far below what makes the reader's
// allocation sizes overflow.
constexpr size_t kLargestInputFile = size_t{1} << 31;

struct FormatName {
    std::string_view extension;
    ImageFormat format;
};

constexpr FormatName kFormatNames[] = {
    {".png", ImageFormat::Png},  {".tga", ImageFormat::Tga},   {".bmp", ImageFormat::Bmp},
    {".jpg", ImageFormat::Jpeg}, {".jpeg", ImageFormat::Jpeg},
};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool encodePng(const Image& image, std::string& bytes) {
#if PLUGHOST_OWN_PNG
    bytes = encodePNG(image);
    return true;
#else
    stbi_write_png_compression_level = 1;
    return stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, image.channels, image.pixels.data(),
                                  image.width * image.channels) != 0;
#endif
}

}  // namespace

bool imageFormatForName(const std::string& path, ImageFormat& format) {
    if (path == "-") return format = ImageFormat::Png, true;
    std::string name = lowerCase(path);
    for (const FormatName& known : kFormatNames) {
        if (name.size() > known.extension.size() && name.ends_with(known.extension)) {
            format = known.format;
            return true;
        }
    }
    // A link goes by what it names (/dev/stdout redirected to out.png); a
    // device or pipe has no extension to go by: PNG, as for "-".
    std::error_code code;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, code))) {
        const std::string target = std::filesystem::canonical(path, code).string();
        if (!code && target != path && imageFormatForName(target, format)) return true;
    }
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return format = ImageFormat::Png, true;
    return false;
}

namespace {

// Every file the native decoder does not read (or cannot: see decodeImage).
bool decodeWithStb(std::string_view bytes, int channels, Image& image, std::string& error, ImageFileNotes* notes) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // Before the decoder looks even at the header, which builds the tables.
    if (!jpegHuffmanTablesFit(data, bytes.size()))
        return error = "a JPEG Huffman table with more than 256 codes", false;
    int width = 0, height = 0, inFile = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &inFile))
        return error = std::string("not an image stb can read: ") + stbi_failure_reason(), false;
    if (notes) notes->sixteenBit = stbi_is_16_bit_from_memory(data, length) != 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &inFile, channels);
    if (!pixels) {
        std::string reason = stbi_failure_reason();
        if (reason.find("memory") != std::string::npos)
            return error = "out of memory reading a " + imageSizeText(width, height, channels), false;
        return error = reason, false;
    }
    try {
        image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * channels);
    } catch (const std::bad_alloc&) {
        stbi_image_free(pixels);
        return error = "out of memory holding a " + imageSizeText(width, height, channels), false;
    }
    stbi_image_free(pixels);
    image.width = width;
    image.height = height;
    image.channels = channels;
    return true;
}

}  // namespace

bool decodeImage(std::string_view bytes, int channels, Image& image, std::string& error, ImageFileNotes* notes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return error = "the file is too large to read", false;
#if PLUGHOST_OWN_PNG
    switch (decodePNG(bytes, channels, image, error)) {
        case PngResult::Taken:
            if (notes) notes->sixteenBit = false;
            return true;
        case PngResult::Failed: {
            // stb reads some files that are not quite right and that users
            // have (image data running on past the last row, a wrong
            // checksum): they read as they always did. Where stb cannot
            // either, the native decoder's message says more.
            std::string native = std::move(error);
            error.clear();
            if (decodeWithStb(bytes, channels, image, error, notes)) return true;
            return error = native, false;
        }
        case PngResult::Declined: break;
    }
#endif
    return decodeWithStb(bytes, channels, image, error, notes);
}

bool readImage(const std::string& path, int channels, Image& image, std::string& error, ImageFileNotes* notes) {
    std::string bytes;
    if (!readInputFile(path, kLargestInputFile, bytes, error)) return false;
    if (decodeImage(bytes, channels, image, error, notes)) return true;
    error = (path == "-" ? std::string("standard input") : path) + ": " + error;
    return false;
}

namespace {

struct FormatLimits {
    ImageFormat format;
    const char* name;
    long long side;   // the widest and highest, a 16-bit field in TGA's and JPEG's headers
    long long bytes;  // the whole file, a signed 32-bit field (BMP) or size (stb's PNG writer)
};

// BMP's file size field counts its 122-byte header (the largest stb
// writes) and rows padded to 4 bytes; stb's PNG writer sizes its buffers
// as int (our own PNG encoder has no such limit).
constexpr long long kInt = std::numeric_limits<int>::max();
constexpr FormatLimits kFormatLimits[] = {
    {ImageFormat::Png, "PNG", kInt, kInt},
    {ImageFormat::Tga, "TGA", 65535, kInt},
    {ImageFormat::Bmp, "BMP", kInt, kInt},
    {ImageFormat::Jpeg, "JPEG", 65535, kInt},
};

long long encodedBytesBound(ImageFormat format, long long w, long long h, long long c) {
    if (format == ImageFormat::Bmp) return 122 + ((w * (c == 4 ? 4 : 3) + 3) / 4 * 4) * h;
#if !PLUGHOST_OWN_PNG
    if (format == ImageFormat::Png) return (w * c + 1) * h;
#endif
    return 0;
}

}  // namespace

bool imageFitsFormat(ImageFormat format, int width, int height, int channels, std::string& error) {
    for (const FormatLimits& limits : kFormatLimits) {
        if (limits.format != format) continue;
        if (width > limits.side || height > limits.side)
            return error = std::string("a ") + limits.name + " file holds at most " + std::to_string(limits.side) +
                           " pixels a side, not " + std::to_string(width) + " x " + std::to_string(height) +
                           "; write PNG instead",
                   false;
        if (encodedBytesBound(format, width, height, channels) > limits.bytes)
            return error = std::string("a ") + limits.name + " file holds at most 2 GB, not a " +
                           imageSizeText(width, height, channels) + "; write PNG instead",
                   false;
    }
    return true;
}

bool encodeImage(const Image& image, ImageFormat format, int quality, std::string& bytes, std::string& error) {
    bytes.clear();
    const int w = image.width, h = image.height, c = image.channels;
    if (!imageFitsFormat(format, w, h, c, error)) return false;
    const void* data = image.pixels.data();
    bool ok = false;
    switch (format) {
        case ImageFormat::Png: ok = encodePng(image, bytes); break;
        case ImageFormat::Tga: ok = stbi_write_tga_to_func(appendBytes, &bytes, w, h, c, data) != 0; break;
        case ImageFormat::Bmp: ok = stbi_write_bmp_to_func(appendBytes, &bytes, w, h, c, data) != 0; break;
        case ImageFormat::Jpeg: ok = stbi_write_jpg_to_func(appendBytes, &bytes, w, h, c, data, quality) != 0; break;
    }
    if (!ok) error = "cannot encode a " + imageSizeText(w, h, c);
    return ok;
}

bool writeImageFile(const std::string& path, const Image& image, int quality, std::string& error) {
    ImageFormat format;
    if (!imageFormatForName(path, format))
        return error = path + ": unknown image format (use .png, .tga, .bmp, .jpg or -)", false;
    std::string bytes;
    try {
        if (!encodeImage(image, format, quality, bytes, error)) return false;
    } catch (const std::bad_alloc&) {
        return error = "out of memory writing a " + imageSizeText(image.width, image.height, image.channels), false;
    }
    return writeOutputFile(path, bytes, error);
}

bool writePNGFile(const std::string& path, const Image& image, std::string& error) {
    std::string bytes;
    if (!encodeImage(image, ImageFormat::Png, 0, bytes, error)) return false;
    return writeOutputFile(path, bytes, error);
}

}  // namespace plughost
