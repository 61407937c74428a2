/*
 * Passes each request on to the host's callbacks and adds the checks they need, so that a pass can
 * run with no progress monitor at all.
 */
#include "grain/passes/frame_access.h"

#include <algorithm>

FrameRows fetchFrameRows(const FilterAccess& access, int y) {
    return FrameRows{access.getLine(kBufferRed, y), access.getLine(kBufferGreen, y), access.getLine(kBufferBlue, y),
                     access.getLine(kBufferAlpha, y), access.getLine(kBufferSurfaceFlags, y)};
}

PixelInput pixelAt(const FrameRows& rows, int x) {
    return PixelInput{rows.red[x], rows.green[x], rows.blue[x], rows.alpha[x],
                      static_cast<uint8_t>(rows.flags ? rows.flags[x] : 0)};
}

void writeRegionRow(const FilterAccess& access, const RenderRegion& region, int y, const uint8_t* rgba) {
    // The source starts at firstColumn's pixel, not at column 0, so its pointer moves four bytes a
    // step separately from x.
    for (int x = region.firstColumn; x <= region.lastColumn; ++x, rgba += kRowPixelBytes)
        writePixel(access, x, y, rgba, rgba[3]);
}

void beginProgress(const FilterAccess& access) {
    // A negative height would become a huge total as unsigned, so it counts as 0.
    if (access.monitor) access.monitor->init(access.monitor->data, static_cast<unsigned>(std::max(access.height, 0)));
}

bool stepProgress(const FilterAccess& access) {
    // A step result other than 0 means stop; without a monitor the pass runs to its end.
    return !access.monitor || access.monitor->step(access.monitor->data, 1) == 0;
}

void endProgress(const FilterAccess& access) {
    if (access.monitor) access.monitor->done(access.monitor->data);
}
