// How the modal loop of a panel ends: Continue keeps the edits, Cancel has
// the close copy the values saved at layout back into the instance.
#pragma once

#include "grain/controls/plugin_panel.h"

// Destroys the backup instance (the edits stay) and posts the quit message.
// Returns 0, the event result of a button's click callback.
int PressContinue(PluginPanel* panel);

// Posts the quit message; the backup survives for the close to restore.
int PressCancel(PluginPanel* panel);
