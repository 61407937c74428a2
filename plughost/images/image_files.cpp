#include "plughost/images/image_files.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "plughost/images/jpeg_tables.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

#if PLUGHOST_HAVE_ZLIB
#include "plughost/images/png_encoder.h"
#else
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#endif

namespace plughost {

namespace {

bool readBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace

bool readImage(const std::string& path, int channels, Image& image, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readBytes(path, bytes)) {
        error = path + ": cannot be read";
        return false;
    }
    if (!jpegHuffmanTablesFit(bytes.data(), bytes.size())) {
        error = path + ": a JPEG Huffman table with more than 256 codes";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = path + ": too large";
        return false;
    }
    int width = 0, height = 0, inFile = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &inFile,
                                          channels);
    if (!data) {
        error = path + ": " + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.assign(data, data + static_cast<size_t>(width) * height * channels);
    stbi_image_free(data);
    return true;
}

#if PLUGHOST_HAVE_ZLIB

bool writePNGFile(const std::string& path, const Image& image, std::string& error) {
    std::string png = encodePNG(image);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) error = "cannot finish " + path;
    return ok;
}

#else

bool writePNGFile(const std::string& path, const Image& image, std::string& error) {
    stbi_write_png_compression_level = 1;
    if (stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                       image.width * image.channels))
        return true;
    error = "cannot write " + path;
    return false;
}

#endif

}  // namespace plughost
