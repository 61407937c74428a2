// The panel record's own slots that need no window.
#pragma once

#include "grain/controls/panel_control.h"

// Hides the panel (on-hide callback), destroys every standard element and
// clears its slot, and marks the panel not laid out.
void closePanel(PanelControl* panel);

// Clears the laid-out, shown and rectangle state, the element slots, the
// window fields and the backup instance; the next opening's first paint lays
// the panel out again.
void resetPanel(PanelControl* panel);
