/*
 * Picks the record that gets keyboard focus next by walking the panel's list for members of the
 * same tab group that are not ghosted, and calls its focus slot. Both directions wrap round the
 * ends of the list, and a search that finds nothing falls back to the control it started from.
 */
#include "grain/controls/focus_navigation.h"

#include "grain/controls/plugin_panel.h"

namespace {

bool takesFocus(const PanelControl* node, int16_t group) {
    const ControlBody* body = controlBody(node);
    return body->tabGroup == group && body->ghosted == 0;
}

PanelControl* firstTakingFocus(PanelControl* from, int16_t group) {
    for (PanelControl* node = from; node; node = node->next) {
        if (takesFocus(node, group)) return node;
    }
    return nullptr;
}

PanelControl* forwardNeighbour(PanelControl* control, PanelControl* head, int16_t group) {
    // With A, B and C qualifying, going forward from C finds nothing behind it, so the second walk
    // from the head gives A.
    if (PanelControl* found = firstTakingFocus(control->next, group)) return found;
    return firstTakingFocus(head, group);
}

// The last qualifying record before the control; failing that, the last of
// the whole list.
PanelControl* backwardNeighbour(PanelControl* control, PanelControl* head, int16_t group) {
    PanelControl* remembered = nullptr;
    for (PanelControl* node = head; node; node = node->next) {
        // Tested before the control can be remembered itself. Going backward from A, nothing is
        // remembered yet, so the walk runs on to the end and gives C.
        if (node == control && remembered) return remembered;
        if (takesFocus(node, group)) remembered = node;
    }
    return remembered;
}

}  // namespace

ControlBody* focusNeighbour(ControlBody* control, int direction) {
    PanelControl* header = controlHeader(control);
    if (!header) return nullptr;
    int16_t group = control->tabGroup;
    PanelControl* head = header->owner;
    if (group == 0 || direction == kFocusStay || !head) return control;
    PanelControl* found = direction == kFocusForward ? forwardNeighbour(header, head, group)
                                                     : backwardNeighbour(header, head, group);
    return found ? controlBody(found) : control;
}

void focusNext(ControlBody* control, int direction) {
    PanelControl* neighbour = controlHeader(focusNeighbour(control, direction));
    if (neighbour && neighbour->operations.focus) neighbour->operations.focus(neighbour);
}
