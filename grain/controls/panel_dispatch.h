// The contract between the panel window and its controls: a message is
// stored in the panel and offered to every record in list order.
#pragma once

#include <cstdint>

#include "grain/controls/plugin_panel.h"

// Stores the message in the panel, calls the event slot of every record in
// list order (the panel first), stopping after a result with
// kEventHandled, and ORs the results. If kEventChanged is among them, or the
// message is kPanelMsgChanged, calls every record's change-pass slot.
// Returns the ORed results. The result slot is left to the window procedure.
int dispatchToControls(PluginPanel* panel, uint32_t message, uintptr_t wParam, intptr_t lParam);
