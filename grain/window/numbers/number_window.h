// A number in the panel window: its edit field and drag button (child
// windows), its frame and label, and the messages the panel hands it.
#pragma once

#include "grain/controls/window_slots.h"

// The event, update, focus and close slots of the number kind.
extern const WindowSlots kNumberWindowSlots;
