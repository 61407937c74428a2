// The host's frame as the passes use it: rows fetched by code, pixels
// written through set-colour and set-alpha, and the progress monitor. Every
// function here calls the host and runs on the host's thread only.
#pragma once

#include <cstdint>

#include "grain/passes/grain_pixel.h"
#include "grain/passes/render_region.h"
#include "host/image_filter.h"

// One row of the host's buffers; a buffer the host does not have is null.
struct FrameRows {
    const uint8_t* red;
    const uint8_t* green;
    const uint8_t* blue;
    const uint8_t* alpha;
    const uint8_t* flags;  // only when the flags callback asked for them

    // A row without its colour or alpha cannot be written.
    bool writable() const { return red && green && blue && alpha; }
};

FrameRows fetchFrameRows(const FilterAccess& access, int y);

// A pixel of a writable row; the flag is 0 when the host gave no flag row.
PixelInput pixelAt(const FrameRows& rows, int x);

// Inline: the passes call it once per pixel of the region.
inline void writePixel(const FilterAccess& access, int x, int y, const uint8_t rgb[3], uint8_t alpha) {
    access.setRGB(x, y, rgb);
    access.setAlpha(x, y, alpha);
}

// Writes the region's columns of row y from four bytes a pixel (red, green,
// blue, alpha).
void writeRegionRow(const FilterAccess& access, const RenderRegion& region, int y, const uint8_t* rgba);

inline constexpr int kRowPixelBytes = 4;

void beginProgress(const FilterAccess& access);  // the image height as the total
// Steps the monitor by one row; false when the user asked to stop.
bool stepProgress(const FilterAccess& access);
void endProgress(const FilterAccess& access);
