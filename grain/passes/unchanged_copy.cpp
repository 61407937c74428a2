/*
 * Fetches each region row once and writes its pixels back with their own colour and alpha; a row
 * that is not writable is skipped whole.
 */
#include "grain/passes/unchanged_copy.h"

#include "grain/passes/frame_access.h"

void copyUnchanged(const FilterAccess& access, const RenderRegion& region) {
    for (int y = region.firstRow; y <= region.lastRow; ++y) {
        FrameRows rows = fetchFrameRows(access, y);
        if (!rows.writable()) continue;
        for (int x = region.firstColumn; x <= region.lastColumn; ++x) {
            const uint8_t rgb[3] = {rows.red[x], rows.green[x], rows.blue[x]};
            writePixel(access, x, y, rgb, rows.alpha[x]);
        }
    }
}
