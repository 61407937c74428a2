// A button in the panel window: its face, its side label and its clicks.
#pragma once

#include "grain/controls/window_slots.h"

// The event and update slots of the button kind; its close stays portable
// (destroying the side label goes through the label's own slots).
extern const WindowSlots kButtonWindowSlots;
