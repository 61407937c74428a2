#include "grain/window/elements/decoration_slots.h"

#include <windows.h>

#include "grain/controls/control_list.h"
#include "grain/controls/update_rectangle.h"
#include "grain/window/drawing/background_paint.h"

void eraseControlArea(PluginPanel* panel, const PanelControl* control) {
    paintBackground(*panel, control->left, control->top, control->right, control->bottom);
}

bool closedUnlessLaidOut(PanelControl* control) {
    if (control->laidOut) return false;
    if (control->operations.close) control->operations.close(control);
    return true;
}

PluginPanel* beginDecorationUpdate(PanelControl* control, bool hasKindRecord, unsigned flags, EraseArea erase) {
    PluginPanel* panel = owningPanel(control);
    if (!hasKindRecord || !panel) return nullptr;
    if (flags & kUpdateErase) erase(panel, control);
    return closedUnlessLaidOut(control) ? nullptr : panel;
}

void showOnce(PanelControl* control) {
    if (control->shown) return;
    control->shown = 1;
    ControlCommon* body = commonOf(control);
    if (body->onShow) body->onShow(body);
}

void closeDecoration(PanelControl* control) {
    hideControl(control);
    resetControlState(control);
}

bool paintReaches(const PanelControl* control) {
    const PluginPanel* panel = owningPanel(control);
    return panel && panel->message.number == WM_PAINT && meetsUpdateRectangle(*panel, *control);
}

int redrawOnPaint(PanelControl* control) {
    if (paintReaches(control)) updateControl(commonOf(control), kUpdateRedraw);
    return 0;
}
