// A radio's sub-block of the parameter block: its selection. The save and
// load slots of the radio kind.
#pragma once

#include "grain/controls/panel_control.h"

// Writes BEGIN RADIO, SELECTION and END RADIO at the depth; returns the bytes
// written.
int saveRadioBlock(PanelControl* control, const SaveState* state, int depth);

// Reads exactly the SELECTION line and the END line naming the radio. The
// selection is not held to the choices here; the radio's lay-out does that.
const char* loadRadioBlock(PanelControl* control, const LoadState* state);
