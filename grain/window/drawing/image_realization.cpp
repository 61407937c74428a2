/*
 * Turns an image's rows into a bitmap selected into a memory context, and copies parts of it to a
 * window. Both handles are kept in the image and reused by later copies. Releasing clears them, so
 * the next copy makes them again from the rows.
 */
#include "grain/window/drawing/image_realization.h"

#include <algorithm>
#include <cstring>

#include "grain/images/panel_image.h"

bool realizePanelImage(HDC windowContext, PanelImage* image) {
    if (!image) return false;
    releasePanelImage(image);
    BITMAPINFO info{};
    static_assert(sizeof(BitmapHeader) == sizeof(BITMAPINFOHEADER));
    std::memcpy(&info.bmiHeader, &image->header, sizeof(BITMAPINFOHEADER));
    HBITMAP bitmap = CreateDIBitmap(windowContext, &info.bmiHeader, CBM_INIT, image->rows, &info, DIB_RGB_COLORS);
    if (!bitmap) return false;
    HDC memory = CreateCompatibleDC(windowContext);
    if (!memory) {
        // Nothing is stored in the image yet, so the bitmap has to be deleted here or it would
        // leak.
        DeleteObject(bitmap);
        return false;
    }
    SelectObject(memory, bitmap);
    // BitBlt takes its sizes in logical units, so both contexts need the same mapping mode.
    SetMapMode(memory, GetMapMode(windowContext));
    image->bitmap = bitmap;
    image->memoryContext = memory;
    image->releaseRealization = releasePanelImage;
    return true;
}

void releasePanelImage(PanelImage* image) {
    if (!image) return;
    // The memory context goes first, so the bitmap is no longer selected.
    if (image->memoryContext) DeleteDC(static_cast<HDC>(image->memoryContext));
    if (image->bitmap) DeleteObject(static_cast<HBITMAP>(image->bitmap));
    image->memoryContext = nullptr;
    image->bitmap = nullptr;
}

void copyPanelImagePart(HDC windowContext, PanelImage* image, int x, int y, int sx, int sy, int w, int h) {
    if (!image) return;
    if (!image->bitmap && !realizePanelImage(windowContext, image)) return;
    // Clip the source to the image, moving the destination along with it.
    const int left = std::max(sx, 0), top = std::max(sy, 0);
    const int right = std::min(sx + w, int{image->width}), bottom = std::min(sy + h, int{image->height});
    if (right <= left || bottom <= top) return;
    // With x = 100 and sx = -5 the source starts at 0 and lands at 105, so the visible part stays
    // where it would have been without clipping.
    BitBlt(windowContext, x + left - sx, y + top - sy, right - left, bottom - top,
           static_cast<HDC>(image->memoryContext), left, top, SRCCOPY);
}
