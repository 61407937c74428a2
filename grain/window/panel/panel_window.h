// The filter panel's own top-level window and its modal loop: opening it
// centred on the host's main window, handing every message to the panel's
// controls, and closing it with everything it made released.
#pragma once

#include <windows.h>

#include <cstdint>

#include "grain/controls/plugin_panel.h"

// Every panel window is of this class; it stays registered once registered.
inline constexpr const char* kPanelWindowClass = "KV_CL_A01:16:58";

// Opens the panel's window and runs its modal loop until Continue or Cancel.
// True when the window could not be opened (reported; nothing is left open),
// false after a normal close.
bool RunPanelModal(PluginPanel* panel);

// The opening alone: true on failure, after reporting it through the panel's
// host link.
bool OpenPanelWindow(PluginPanel* panel);

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The panel record's own event slot: the backquote key and PanelMsgContinue
// act as Continue, a click in the about area opens the about panel.
int panelEvent(PanelControl* panel);

// Runs the nested about panel on the panel's about image.
void OpenAboutPanel(PluginPanel* panel);
