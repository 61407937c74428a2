// Gives the records of a panel's list the slots they need to live in its
// window. The kinds' constant tables hold only their portable slots; an
// opening fills in the window ones before the window is first painted.
#pragma once

#include "grain/controls/plugin_panel.h"

// Fills the window slots of every record of the panel's list, the panel
// included, by its kind. Records of kinds that live only in the window
// (the decorations) already have theirs. Nothing for a null panel.
void attachWindowSlots(PluginPanel* panel);
