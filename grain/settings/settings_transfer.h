// The panel's Load and Save buttons: the parameter block read from, or
// written to, a file the user picks with the host's file request. A file
// holds exactly the block a save produces.
#pragma once

#include "grain/controls/panel_control.h"

// The Load button's change callback. Reads the chosen file (its first
// 100000 bytes) into the settings of the panel's instance; a failure is
// reported the way a scene load reports it, and what was read before it
// stays. Then the panel's on-show callback re-applies the instance's rules
// and every owned record is updated with flags 31. Returns 1 when a file was
// read, 0 when the request was cancelled, the file could not be opened or
// memory is exhausted (nothing changes then).
int loadButtonClick(ControlCommon* button);

// The Save button's change callback: writes the instance's block to the
// chosen file. Returns 0.
int saveButtonClick(ControlCommon* button);
