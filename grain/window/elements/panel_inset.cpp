#include "grain/window/elements/panel_inset.h"

#include "grain/window/elements/decoration_slots.h"
#include "grain/window/drawing/background_paint.h"
#include "grain/window/drawing/panel_drawing.h"

namespace {

PanelInset* insetOf(PanelControl* control) { return asKind<PanelInset>(control, kKindInset); }

// Only the frame's two-pixel edges are its own; the inside belongs to others.
void eraseEdges(PluginPanel* panel, const PanelControl* c) {
    // Four strips, left, right, top and bottom: a 128 x 128 frame at 0, 0 clears 0 to 2 and 126 to
    // 128 both ways. The corners are painted twice, which does no harm.
    paintBackground(*panel, c->left, c->top, c->left + 2, c->bottom);
    paintBackground(*panel, c->right - 2, c->top, c->right, c->bottom);
    paintBackground(*panel, c->left, c->top, c->right, c->top + 2);
    paintBackground(*panel, c->left, c->bottom - 2, c->right, c->bottom);
}

void updateInset(PanelControl* control, unsigned flags) {
    PanelInset* inset = insetOf(control);
    PluginPanel* panel = beginDecorationUpdate(control, inset != nullptr, flags, eraseEdges);
    if (!panel) return;
    if (flags & kUpdateLayOut) {
        control->left = inset->common.x;
        control->top = inset->common.y;
        control->right = inset->common.x + inset->width;
        control->bottom = inset->common.y + inset->height;
        showOnce(control);
    }
    if (flags & kUpdateDraw) {
        drawBevelFrame(panelDrawing(*panel), control->left, control->top, control->right, control->bottom,
                       insetStyle(*inset), static_cast<uint8_t>(inset->rounded != 0));
    }
}

constexpr ControlOperations kInsetOperations = decorationOperations(redrawOnPaint, updateInset, closeDecoration);

}  // namespace

PanelInset* createInset(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    auto* inset = createKindRecord<PanelInset>(panel, name, x, y, kKindInset, kInsetOperations, false);
    if (!inset) return nullptr;
    inset->width = inset->height = 128;
    inset->sunken = 1;
    inset->rounded = 1;
    return inset;
}
