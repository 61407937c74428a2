// The panel's own update slot: it furnishes the window with the standard
// elements (frame, title image or text, separators, Continue, and in the
// two-button layout Cancel, Load and Save) and erases and redraws them.
#pragma once

#include "grain/controls/plugin_panel.h"

// Flags 2 erase the elements, 4 run the layout step, 16 redraw the elements;
// a panel not laid out is closed instead.
void updatePanel(PanelControl* panel, unsigned flags);

// The layout step: marks the panel laid out and shown (on-show with the
// panel the first time), makes the elements it lacks and lays them out. The
// two-button layout makes the backup instance with Cancel; without a backup
// there is no Cancel. Stops at an element that cannot be made.
void layOutPanel(PluginPanel* panel);
