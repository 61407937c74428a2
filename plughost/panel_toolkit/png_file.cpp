/*
 * Writes a three-channel picture to disk as a PNG, refusing one without pixels and turning the
 * writer's zero result into false.
 */
#include "plughost/panel_toolkit/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "stb_image_write.h"

namespace plughost {

bool writePng(const std::string& path, const RgbImage& image) {
    if (image.width() == 0 || image.height() == 0) return false;
    return stbi_write_png(path.c_str(), image.width(), image.height(), 3, image.pixels().data(),
                          image.width() * 3) != 0;
}

}  // namespace plughost
