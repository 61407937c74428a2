/*
 * Creates and destroys panel images, each made of two allocations: the record with its bitmap
 * header, and the rows it owns.
 */
#include "grain/images/panel_image.h"

#include <cstdint>
#include <cstring>

#include "grain/tables/allocation.h"

namespace {

BitmapHeader topDownHeader(uint16_t width, uint16_t height) {
    BitmapHeader header{};
    header.size = sizeof(BitmapHeader);
    header.width = width;
    // A negative height marks the first row in memory as the top one: 29 rows are stored as -29.
    header.height = -static_cast<int32_t>(height);
    header.planes = 1;
    header.bitsPerPixel = 24;
    header.compression = 0;
    header.imageSize = 0;
    header.xPixelsPerMetre = 1;
    header.yPixelsPerMetre = 1;
    header.coloursUsed = 0;
    header.coloursImportant = 0;
    return header;
}

}  // namespace

PanelImage* createPanelImage(uint16_t width, uint16_t height) {
    // The largest image holds close to 13 GB: more than a 32-bit size counts.
    uint64_t wanted = uint64_t{panelImageRowBytes(width)} * height;
    if (wanted > SIZE_MAX) return nullptr;
    const size_t bytes = static_cast<size_t>(wanted);
    auto* image = static_cast<PanelImage*>(grainAllocate(sizeof(PanelImage)));
    if (!image) return nullptr;
    image->rows = static_cast<uint8_t*>(grainAllocate(bytes));
    if (!image->rows) {
        grainRelease(image);
        return nullptr;
    }
    // Decoding writes pixels only, so the padding bytes at each row's end get their zeros here.
    std::memset(image->rows, 0, bytes);
    image->width = width;
    image->height = height;
    image->bitsPerPixel = 24;
    image->header = topDownHeader(width, height);
    image->memoryContext = nullptr;
    image->bitmap = nullptr;
    // destroyPanelImage calls this pointer whenever it is not null, so it must be cleared before
    // the record is handed out.
    image->releaseRealization = nullptr;
    return image;
}

void destroyPanelImage(PanelImage* image) {
    if (!image) return;
    // Must come before the frees, because the callback receives the image itself.
    if (image->releaseRealization) image->releaseRealization(image);
    grainRelease(image->rows);
    grainRelease(image);
}
