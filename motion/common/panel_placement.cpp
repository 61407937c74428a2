/*
 * Computes control positions from the attributes other controls have at the moment of the call.
 * Nothing links the controls afterwards, so the reference control must be in its final place
 * first.
 */
#include "motion/common/panel_placement.h"

#include "motion/common/panel_values.h"

void placeRightOf(PanelControl* control, PanelControl* other) {
    if (!control || !other) return;
    // With the other at x 10 and width 80, the control lands at x 90.
    setControlInt(control, kControlX, controlInt(other, kControlX) + controlInt(other, kControlWidth));
    setControlInt(control, kControlY, controlInt(other, kControlY));
}

void placeBelow(PanelControl* control, PanelControl* other) {
    if (!control || !other) return;
    setControlInt(control, kControlY, controlInt(other, kControlY) + controlInt(other, kControlHeight));
}

void moveRight(PanelControl* control, int distance) {
    if (control) setControlInt(control, kControlX, controlInt(control, kControlX) + distance);
}

void alignFieldAt(PanelControl* control, int edge) {
    // For edge 120 and a label width of 50, x becomes 70, and fieldEdge then gives 120 again.
    // Passing one control's fieldEdge to others lines up their fields despite different label
    // lengths.
    if (control) setControlInt(control, kControlX, edge - controlInt(control, kControlLabelWidth));
}

int fieldEdge(PanelControl* control) {
    return controlInt(control, kControlX) + controlInt(control, kControlLabelWidth);
}
