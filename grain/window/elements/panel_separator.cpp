/*
 * Keeps a horizontal groove on the panel: updateSeparator works out the rectangle it covers and
 * draws it, while painting and closing go to the shared decoration handlers. createSeparator
 * builds the record with the operations table that leads back to updateSeparator. The groove is
 * drawn from the body and length, so lay-out and drawing do not depend on each other's results.
 */
#include "grain/window/elements/panel_separator.h"

#include "grain/window/elements/decoration_slots.h"
#include "grain/window/drawing/panel_drawing.h"

namespace {

PanelSeparator* separatorOf(PanelControl* control) { return asKind<PanelSeparator>(control, kKindSeparator); }

void updateSeparator(PanelControl* control, unsigned flags) {
    PanelSeparator* separator = separatorOf(control);
    PluginPanel* panel = beginDecorationUpdate(control, separator != nullptr, flags);
    if (!panel) return;
    const ControlCommon& body = separator->common;
    // At x 10, y 50 and length 200 the rectangle is 10, 48, 211, 53.
    if (flags & kUpdateLayOut) {
        control->left = body.x;
        control->top = body.y - 2;
        control->right = body.x + separator->length + 1;
        control->bottom = body.y + 3;
        showOnce(control);
    }
    if (flags & kUpdateDraw) {
        drawGroove(panelDrawing(*panel), static_cast<uint16_t>(body.x),
                   static_cast<uint16_t>(body.x + separator->length), static_cast<uint16_t>(body.y));
    }
}

constexpr ControlOperations kSeparatorOperations = decorationOperations(redrawOnPaint, updateSeparator,
                                                                        closeDecoration);

}  // namespace

PanelSeparator* createSeparator(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    auto* separator = createKindRecord<PanelSeparator>(panel, name, x, y, kKindSeparator, kSeparatorOperations, false);
    if (separator) separator->length = 200;
    return separator;
}
