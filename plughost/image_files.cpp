/*
 * Reading decodes a file through stb_image into the caller's ImageFile; writing encodes one as
 * PNG, through libpng where it is available and through stb_image_write otherwise. Both directions
 * report failure by returning false with a message in error, and both writers favour speed with
 * compression level 1.
 */
#include "plughost/image_files.h"

#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

#if PLUGHOST_HAVE_LIBPNG
#include <png.h>
#else
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#endif

namespace plughost {

bool readImageFile(const std::string& path, int channels, ImageFile& image, std::string& error) {
    int width = 0, height = 0, inFile = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &inFile, channels);
    // On failure image keeps its old contents.
    if (!data) {
        error = path + ": " + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.channels = channels;
    // Widening width first keeps the product out of int arithmetic; the buffer holds the requested
    // channels, not the file's own count in inFile.
    image.pixels.assign(data, data + static_cast<size_t>(width) * height * channels);
    stbi_image_free(data);
    return true;
}

#if PLUGHOST_HAVE_LIBPNG

bool writePNGFile(const std::string& path, const ImageFile& image, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure while writing lands in
    // this branch, which frees both structs and closes the file. png and info are set before it
    // and not changed by the writing steps, so they still hold usable values here.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "cannot encode " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    int colour = image.channels == 4 ? PNG_COLOR_TYPE_RGBA : image.channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, image.width, image.height, 8, colour, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    size_t stride = static_cast<size_t>(image.width) * image.channels;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.pixels.data() + stride * y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show only here.
    bool ok = std::fclose(file) == 0;
    if (!ok) error = "cannot finish " + path;
    return ok;
}

#else

bool writePNGFile(const std::string& path, const ImageFile& image, std::string& error) {
    stbi_write_png_compression_level = 1;
    if (stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                       image.width * image.channels))
        return true;
    error = "cannot write " + path;
    return false;
}

#endif

}  // namespace plughost
