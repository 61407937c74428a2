// A button's sub-block of the parameter block: its checked and highlighted
// bits. The save and load slots of the button kind.
#pragma once

#include "grain/controls/panel_control.h"

// Writes BEGIN BUTTON, CHECKED, HIGHLIGHTED and END BUTTON at the depth;
// returns the bytes written.
int saveButtonBlock(PanelControl* control, const SaveState* state, int depth);

// Reads the lines after BEGIN BUTTON up to the END line naming the button.
const char* loadButtonBlock(PanelControl* control, const LoadState* state);
