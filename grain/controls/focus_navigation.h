// Keyboard focus moves between the records of one tab group.
#pragma once

#include "grain/controls/panel_control.h"

enum FocusDirection : int {
    kFocusStay = 0,
    kFocusForward = 1,
    kFocusBackward = -1,  // any direction other than 0 and 1 goes backward
};

// The next record of the control's tab group that is not ghosted, in the
// given direction with wrap-around; the control itself when it has no group,
// for direction 0, or when no other record qualifies. Null for null.
ControlCommon* focusNeighbour(ControlCommon* control, int direction);

// Calls the focus slot of the neighbour, if it has one.
void focusNext(ControlCommon* control, int direction);
