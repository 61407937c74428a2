// A number's sub-block of the parameter block: its animation mode and the
// data that mode carries. The save and load slots of the number kind.
#pragma once

#include "grain/controls/panel_control.h"

// Writes BEGIN NUM, the mode line, the mode's data lines and END NUM at the
// depth; returns the bytes written.
int saveNumberBlock(PanelControl* control, const SaveState* state, int depth);

// Reads the lines after BEGIN NUM, in any order, up to the END line naming
// the number. Values are taken as written: no range applies, and the current
// value waits for the next set time.
const char* loadNumberBlock(PanelControl* control, const LoadState* state);
