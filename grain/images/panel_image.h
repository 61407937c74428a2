// A decoded 24-bit panel picture, laid out as the platform's top-down
// device-independent bitmap wants it.
#pragma once

#include <cstddef>
#include <cstdint>

// The platform's device-independent bitmap header, field for field.
struct BitmapHeader {
    uint32_t size;  // 40
    int32_t width;
    int32_t height;                            // minus the height: rows are stored top-down
    uint16_t planes;                           // 1
    uint16_t bitsPerPixel;                     // 24
    uint32_t compression;                      // 0: uncompressed
    uint32_t imageSize;                        // 0
    int32_t xPixelsPerMetre, yPixelsPerMetre;  // 1 each
    uint32_t coloursUsed, coloursImportant;    // no colour table
};
static_assert(sizeof(BitmapHeader) == 40);

struct PanelImage {
    uint16_t width, height;
    uint16_t bitsPerPixel;  // always 24
    BitmapHeader header;
    // Height rows, top first, each width pixels of blue, green, red and zero
    // bytes up to the next multiple of four. Owned.
    uint8_t* rows;
    // Made by the window side when the image is first painted; none before.
    void* memoryContext;
    void* bitmap;
    // Set by the window side when it realizes the image: how destroy lets go
    // of the memory context and bitmap. None before.
    void (*releaseRealization)(PanelImage* image);
};

// Bytes of one stored row: three per pixel, padded to a multiple of four.
inline constexpr size_t panelImageRowBytes(uint16_t width) { return (size_t{width} * 3 + 3) & ~size_t{3}; }

// A new image of the given size whose rows are all zero bytes, with its
// header filled; null when memory is exhausted.
PanelImage* createPanelImage(uint16_t width, uint16_t height);

// Releases a realization the window side made, then frees the rows and the
// record; accepts null.
void destroyPanelImage(PanelImage* image);
