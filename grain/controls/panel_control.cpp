/*
 * Builds records as a single allocation, the header first and the kind's body right behind it, and
 * keeps their layout and visibility state. The fixed body offset lets code step between header and
 * body without knowing the kind. A new record is linked only after its header and common part are
 * filled.
 */
#include "grain/controls/panel_control.h"

#include "common/text_field.h"
#include "grain/controls/control_list.h"
#include "grain/controls/plugin_panel.h"
#include "grain/tables/allocation.h"

// A body aligned more strictly than the header would be pushed back by padding, and the pointer
// steps of headerOf and commonOf would miss it.
static_assert(offsetof(ControlRecord<ControlCommon>, body) == kBodyOffset);
static_assert(offsetof(ControlRecord<PluginPanel>, body) == kBodyOffset);

ControlCommon* newControlRecord(PanelControl* owner, const char* name, int16_t x, int16_t y, ControlKind kind,
                                const ControlOperations& operations, bool saved, size_t bodySize) {
    // bodySize must cover at least ControlCommon, whose fields are written below for every kind.
    auto* header = static_cast<PanelControl*>(grainAllocate(kBodyOffset + bodySize));
    if (!header) return nullptr;
    header->next = nullptr;
    header->operations = operations;
    header->owner = owner ? owner : header;
    copyTextField(header->name, sizeof header->name, name);
    header->kind = kind;
    header->owned = 1;
    header->saved = saved ? 1 : 0;
    resetControlState(header);

    ControlCommon* body = commonOf(header);
    body->ghosted = 0;
    body->tabGroup = 0;
    body->x = x;
    body->y = y;
    body->userPointer = nullptr;
    body->userWord = 0;
    body->userValue = 0;
    body->onShow = nullptr;
    body->onHide = nullptr;
    body->onChange = nullptr;
    return body;
}

ControlCommon* createControlRecord(PluginPanel* panel, const char* name, int16_t x, int16_t y, ControlKind kind,
                                   const ControlOperations& operations, bool saved, size_t bodySize) {
    if (!panel) return nullptr;
    ControlCommon* body = newControlRecord(panelHeader(panel), name, x, y, kind, operations, saved, bodySize);
    if (body) appendControl(panel, headerOf(body));
    return body;
}

void resetControlState(PanelControl* control) {
    // No on-hide callback runs here; call hideControl first where the callback is due.
    control->left = control->top = control->right = control->bottom = -1;
    control->laidOut = 0;
    control->shown = 0;
}

void hideControl(PanelControl* control) {
    if (!control->shown) return;
    ControlCommon* body = commonOf(control);
    if (body->onHide) body->onHide(body);
    // Cleared after the callback, which therefore still sees the record as shown; a second hide
    // does nothing.
    control->shown = 0;
}

void closeAndRelease(PanelControl* control) {
    // Close needs the record intact, so it comes before the release. The pointer is dead
    // afterwards.
    if (control->operations.close) control->operations.close(control);
    grainRelease(control);
}

PluginPanel* owningPanel(const PanelControl* control) {
    if (!control) return nullptr;
    return asKind<PluginPanel>(control->owner, kKindPanel);
}
