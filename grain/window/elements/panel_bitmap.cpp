#include "grain/window/elements/panel_bitmap.h"

#include "grain/images/panel_image.h"
#include "grain/window/elements/decoration_slots.h"
#include "grain/window/drawing/image_realization.h"

namespace {

PanelBitmap* bitmapOf(PanelControl* control) { return asKind<PanelBitmap>(control, kKindBitmap); }

// The picture is realized again at the next opening, for that window.
void closeBitmap(PanelControl* control) {
    PanelBitmap* bitmap = bitmapOf(control);
    if (!bitmap) return;
    hideControl(control);
    releasePanelImage(bitmap->image);
    resetControlState(control);
}

void updateBitmap(PanelControl* control, unsigned flags) {
    PanelBitmap* bitmap = bitmapOf(control);
    PluginPanel* panel = beginDecorationUpdate(control, bitmap != nullptr, flags);
    if (!panel) return;
    const PanelImage* image = bitmap->image;
    if (flags & kUpdateLayOut) {
        if (image) {
            control->left = bitmap->common.x;
            control->top = bitmap->common.y;
            control->right = bitmap->common.x + image->width;
            control->bottom = bitmap->common.y + image->height;
        } else {
            control->left = control->top = control->right = control->bottom = -1;
        }
        showOnce(control);
    }
    if ((flags & kUpdateDraw) && image) {
        copyPanelImage(static_cast<HDC>(panel->windowContext), bitmap->image, bitmap->common.x, bitmap->common.y,
                       image->width, image->height);
    }
}

constexpr ControlOperations kBitmapOperations = decorationOperations(redrawOnPaint, updateBitmap, closeBitmap);

}  // namespace

PanelBitmap* createBitmap(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    auto* bitmap = createKindRecord<PanelBitmap>(panel, name, x, y, kKindBitmap, kBitmapOperations, false);
    if (bitmap) bitmap->image = bitmap->second = nullptr;
    return bitmap;
}
