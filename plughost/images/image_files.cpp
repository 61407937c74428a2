#include "plughost/images/image_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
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
#include "plughost/images/png/png_checksums.h"
#include "plughost/images/png/png_codec.h"
#endif

namespace plughost {

namespace {

// Larger than any picture a user grains, far below what makes the reader's
// allocation sizes overflow.
constexpr size_t kLargestInputFile = size_t{1} << 31;

// Extensions are stored in lower case with their dot, to match a lowered name.
struct FormatName {
    std::string_view extension;
    ImageFormat format;
};

constexpr FormatName kFormatNames[] = {
    {".png", ImageFormat::Png},  {".tga", ImageFormat::Tga},   {".bmp", ImageFormat::Bmp},
    {".jpg", ImageFormat::Jpeg}, {".jpeg", ImageFormat::Jpeg},
};

std::string lowerCase(std::string text) {
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// stb's write callback; it may be called many times for one image, so it appends to the string
// behind context.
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
        // The strict size test refuses a bare ".png" with nothing before it.
        if (name.size() > known.extension.size() && name.ends_with(known.extension)) {
            format = known.format;
            return true;
        }
    }
    // A link goes by what it names (/dev/stdout redirected to out.png); a
    // device or pipe has no extension to go by: PNG, as for "-".
    std::error_code code;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, code))) {
        // canonical() follows the whole chain of links, so the recursive call below gets a name
        // that is no link itself and the recursion ends.
        const std::string target = std::filesystem::canonical(path, code).string();
        if (!code && target != path && imageFormatForName(target, format)) return true;
    }
    // Regular files, directories and names that do not exist fall through to false.
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return format = ImageFormat::Png, true;
    return false;
}

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

bool isJpeg(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xD8'; }

// stb's decoders of uncompressed and run-length formats (TGA, BMP and the
// like) read zeros past a file's end. The bytes are handed over through
// callbacks that see such a read: stb's first read fills its own buffer of
// kStbBuffer bytes, and so do later reads into the same place; a read
// elsewhere is a run of pixels, which must be there whole.
constexpr size_t kStbBuffer = sizeof(stbi__context::buffer_start);

struct StbSource {
    std::string_view bytes;
    size_t at = 0;
    const char* ownBuffer = nullptr;
    bool pastEnd = false;

    static int read(void* self, char* into, int size) {
        auto& s = *static_cast<StbSource*>(self);
        if (!s.ownBuffer) s.ownBuffer = into;
        const size_t left = s.bytes.size() - s.at, given = std::min(left, static_cast<size_t>(size));
        if (left == 0 || (into != s.ownBuffer && given < static_cast<size_t>(size))) s.pastEnd = true;
        std::memcpy(into, s.bytes.data() + s.at, given);
        s.at += given;
        return static_cast<int>(given);
    }
    // A skip past the end (a last row's padding) leaves no pixel unread.
    static void skip(void* self, int count) {
        auto& s = *static_cast<StbSource*>(self);
        s.at = count < 0 ? s.at - std::min(s.at, static_cast<size_t>(-count))
                         : std::min(s.bytes.size(), s.at + static_cast<size_t>(count));
    }
    static int eof(void* self) {
        auto& s = *static_cast<StbSource*>(self);
        return s.at >= s.bytes.size();
    }
};

stbi_uc* loadFromMemory(std::string_view bytes, int channels, int& width, int& height) {
    int inFile = 0;
    return stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                                 &height, &inFile, channels);
}

// A file within stb's first buffer is also what its tests of every format
// read past the end of: it is read twice, followed by different bytes, and
// pixels that differ came from beyond its end.
bool smallFileCutShort(std::string_view bytes, int channels, const stbi_uc* pixels, int width, int height) {
    std::string padded(bytes);
    padded.append(kStbBuffer, '\xFF');
    int paddedWidth = 0, paddedHeight = 0;
    stbi_uc* other = loadFromMemory(padded, channels, paddedWidth, paddedHeight);
    const bool differ = !other || paddedWidth != width || paddedHeight != height ||
                        std::memcmp(other, pixels, static_cast<size_t>(width) * height * channels) != 0;
    stbi_image_free(other);
    return differ;
}

stbi_uc* loadWithStb(std::string_view bytes, int channels, int& width, int& height, bool& truncated) {
    truncated = false;
    // PNG and JPEG files say themselves where their data ends; stb checks it.
    if (bytes.starts_with(kPngSignature) || isJpeg(bytes)) return loadFromMemory(bytes, channels, width, height);
    if (bytes.size() < kStbBuffer) {
        stbi_uc* pixels = loadFromMemory(bytes, channels, width, height);
        truncated = pixels && smallFileCutShort(bytes, channels, pixels, width, height);
        return pixels;
    }
    const stbi_io_callbacks callbacks{StbSource::read, StbSource::skip, StbSource::eof};
    StbSource source{bytes};
    int inFile = 0;
    stbi_uc* pixels = stbi_load_from_callbacks(&callbacks, &source, &width, &height, &inFile, channels);
    truncated = source.pastEnd;
    return pixels;
}

// Every file the native decoder does not read (or cannot: see decodeImage).
bool decodeWithStb(std::string_view bytes, int channels, Image& image, std::string& error, ImageFileNotes* notes) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, inFile = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &inFile))
        return error = std::string("not an image stb can read: ") + stbi_failure_reason(), false;
    if (notes) notes->sixteenBit = stbi_is_16_bit_from_memory(data, length) != 0;
    bool truncated = false;
    stbi_uc* pixels = loadWithStb(bytes, channels, width, height, truncated);
    if (!pixels) {
        std::string reason = stbi_failure_reason();
        if (reason.find("memory") != std::string::npos)
            return error = "out of memory reading a " + imageSizeText(width, height, channels), false;
        return error = reason, false;
    }
    if (truncated) {
        stbi_image_free(pixels);
        return error = "the file ends before the last pixels of its " + std::to_string(width) + " x " +
                       std::to_string(height) + " image (it is cut short)",
               false;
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

std::string pixelCountText(uint64_t pixels) {
    return pixels >= 1000000 ? std::to_string(pixels / 1000000) + " megapixels" : std::to_string(pixels) + " pixels";
}

// The size the header declares, when there is a header to read: false with
// the reason when the file cannot be decoded safely or is larger than allowed.
bool headerFits(std::string_view bytes, const ImageReadLimits& limits, int& width, int& height, std::string& error) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // Before the decoder looks even at the header, which builds the tables.
    if (!jpegHuffmanTablesFit(data, bytes.size()))
        return error = "a JPEG Huffman table with more than 256 codes", false;
    int inFile = 0;
    width = height = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &inFile)) return true;
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels <= limits.maxPixels) return true;
    return error = "its header declares a " + std::to_string(width) + " x " + std::to_string(height) + " image (" +
                   pixelCountText(pixels) + "), more than the " + pixelCountText(limits.maxPixels) +
                   " read at most (--max-pixels raises it)",
           false;
}

// The most bytes a stream may have, from its first bytes: an image of the
// declared size stored without compression at 16 bits a channel, and room
// for what files hold beside the pixels.
size_t streamBound(std::string_view first, const ImageReadLimits& limits, std::string& error) {
    constexpr size_t kRoomBesidePixels = size_t{64} << 20;
    int width = 0, height = 0;
    if (!headerFits(first, limits, width, height, error)) return 0;
    // A JPEG's size may come after more than the first bytes.
    if (width == 0 && !isJpeg(first)) return error = "no image header at its start", 0;
    if (width == 0) return kLargestInputFile;
    return static_cast<size_t>(std::min<uint64_t>(
        kLargestInputFile, static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 8 + kRoomBesidePixels));
}

}  // namespace

bool decodeImage(std::string_view bytes, int channels, Image& image, std::string& error, ImageFileNotes* notes,
                 const ImageReadLimits& limits) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return error = "the file is too large to read", false;
    int width = 0, height = 0;
    if (!headerFits(bytes, limits, width, height, error)) return false;
#if PLUGHOST_OWN_PNG
    if (!pngChunkChecksumsHold(bytes, error)) return false;
    switch (decodePNG(bytes, channels, image, error)) {
        case PngResult::Taken:
            if (notes) notes->sixteenBit = false;
            return true;
        case PngResult::Corrupt: return false;
        case PngResult::Failed: {
            // stb reads some files that are not quite right and that users
            // have (image data running on past the last row): they read as
            // they always did. Where stb cannot either, the native
            // decoder's message says more.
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

bool readImage(const std::string& path, int channels, Image& image, std::string& error, ImageFileNotes* notes,
               const ImageReadLimits& limits) {
    std::string bytes;
    const plughost::StreamBound bound = [&limits](std::string_view first, std::string& why) {
        return streamBound(first, limits, why);
    };
    if (!readInputFile(path, kLargestInputFile, bound, bytes, error)) return false;
    if (decodeImage(bytes, channels, image, error, notes, limits)) return true;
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
    // A large picture's encoded bytes may not fit in memory; the exception becomes an ordinary
    // error here.
    try {
        if (!encodeImage(image, format, quality, bytes, error)) return false;
    } catch (const std::bad_alloc&) {
        return error = "out of memory writing a " + imageSizeText(image.width, image.height, image.channels), false;
    }
    return writeOutputFile(path, bytes, error);
}

// Writes PNG whatever the path's extension says; the quality of 0 is ignored for this format.
// Unlike writeImageFile(), it lets a bad_alloc from encoding reach the caller.
bool writePNGFile(const std::string& path, const Image& image, std::string& error) {
    std::string bytes;
    if (!encodeImage(image, ImageFormat::Png, 0, bytes, error)) return false;
    return writeOutputFile(path, bytes, error);
}

}  // namespace plughost
