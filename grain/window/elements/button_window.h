// A button in the panel window: its face, its side label and its clicks.
#pragma once

#include "grain/controls/window_slots.h"
#include "grain/kinds/panel_button.h"

// The event and update slots of the button kind; its close stays portable
// (destroying the side label goes through the label's own slots).
extern const WindowSlots kButtonWindowSlots;

// A push button made while the window is open (a standard element, a
// choice): it gets the button's window slots at once. Null when memory is
// exhausted.
PanelButton* createWindowButton(const char* name, int16_t x, int16_t y, PluginPanel* panel);
