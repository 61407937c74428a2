// A radio in the panel window: it draws nothing itself, it lays out one
// choice button per choice, and those buttons take the clicks.
#pragma once

#include "grain/controls/window_slots.h"

// The update slot of the radio kind; its close stays portable (destroying
// the choice buttons goes through their own slots).
extern const WindowSlots kRadioWindowSlots;
