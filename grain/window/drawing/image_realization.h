// A decoded panel image turned into a platform bitmap in a memory device
// context, made for the window device context it is first painted in.
#pragma once

#include <windows.h>

struct PanelImage;

// Makes the image's bitmap and memory context from its rows, compatible with
// windowContext (an earlier realization is released first). False when the
// platform cannot make them; the image is then left unrealized.
bool realizePanelImage(HDC windowContext, PanelImage* image);

// Deletes the memory context and bitmap and clears both; the rows stay.
// Accepts null and an unrealized image.
void releasePanelImage(PanelImage* image);

// Copies the image's (sx, sy)-(sx + w, sy + h) to (x, y) of windowContext,
// realizing the image first if needed. The part of the rectangle outside the
// image leaves the window unchanged.
void copyPanelImagePart(HDC windowContext, PanelImage* image, int x, int y, int sx, int sy, int w, int h);

// Copies the image's (0, 0)-(w, h) to (x, y) of windowContext.
inline void copyPanelImage(HDC windowContext, PanelImage* image, int x, int y, int w, int h) {
    copyPanelImagePart(windowContext, image, x, y, 0, 0, w, h);
}
