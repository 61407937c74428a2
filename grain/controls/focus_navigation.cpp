/*
 * Picks the record that gets keyboard focus next by scanning the panel's list, so list order is
 * the tab order. A candidate must share the control's tab group and not be ghosted. The focus slot
 * is then called on the result, which can be the starting control itself.
 */
#include "grain/controls/focus_navigation.h"

#include "grain/controls/plugin_panel.h"

namespace {

bool takesFocus(const PanelControl* node, int16_t group) {
    const ControlCommon* body = commonOf(node);
    return body->tabGroup == group && body->ghosted == 0;
}

PanelControl* firstTakingFocus(PanelControl* from, int16_t group) {
    for (PanelControl* node = from; node; node = node->next) {
        if (takesFocus(node, group)) return node;
    }
    return nullptr;
}

PanelControl* forwardNeighbour(PanelControl* control, PanelControl* head, int16_t group) {
    if (PanelControl* found = firstTakingFocus(control->next, group)) return found;
    // The wrapped scan may come back to the control, so a lone member of a group finds itself.
    return firstTakingFocus(head, group);
}

// The last qualifying record before the control; failing that, the last of
// the whole list.
PanelControl* backwardNeighbour(PanelControl* control, PanelControl* head, int16_t group) {
    PanelControl* remembered = nullptr;
    // One pass serves both cases. With A, B, C all qualifying, starting at B returns A; starting
    // at A nothing is remembered yet, so the scan runs on and returns C.
    for (PanelControl* node = head; node; node = node->next) {
        if (node == control && remembered) return remembered;
        if (takesFocus(node, group)) remembered = node;
    }
    return remembered;
}

}  // namespace

ControlCommon* focusNeighbour(ControlCommon* control, int direction) {
    PanelControl* header = headerOf(control);
    if (!header) return nullptr;
    int16_t group = control->tabGroup;
    PanelControl* head = header->owner;
    if (group == 0 || direction == kFocusStay || !head) return control;
    PanelControl* found = direction == kFocusForward ? forwardNeighbour(header, head, group)
                                                     : backwardNeighbour(header, head, group);
    // Nothing is found when the control is ghosted and the rest of its group is too.
    return found ? commonOf(found) : control;
}

void focusNext(ControlCommon* control, int direction) {
    PanelControl* neighbour = headerOf(focusNeighbour(control, direction));
    if (neighbour && neighbour->operations.focus) neighbour->operations.focus(neighbour);
}
