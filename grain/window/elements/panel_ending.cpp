#include "grain/window/elements/panel_ending.h"

#include <windows.h>

namespace {

// A quit message for the panel window: the loop dispatches it like any
// other, and the window procedure ends the loop on it.
void postQuit(PluginPanel* panel) { PostMessageA(static_cast<HWND>(panel->window), WM_QUIT, 0, 0); }

}  // namespace

int PressContinue(PluginPanel* panel) {
    if (!panel) return 0;
    if (panel->backupInstance && panel->destroy) panel->destroy(panel->backupInstance);
    panel->backupInstance = nullptr;
    postQuit(panel);
    return 0;
}

int PressCancel(PluginPanel* panel) {
    if (panel) postQuit(panel);
    return 0;
}
