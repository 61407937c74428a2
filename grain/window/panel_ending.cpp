#include "grain/window/panel_ending.h"

#include <windows.h>

<<<<<<< HEAD
=======
namespace {

// A quit message for the panel window: the loop dispatches it like any
// other, and the window procedure ends the loop on it.
void postQuit(PluginPanel* panel) { PostMessageA(static_cast<HWND>(panel->window), WM_QUIT, 0, 0); }

}  // namespace

>>>>>>> main
int PressContinue(PluginPanel* panel) {
    if (!panel) return 0;
    if (panel->backupInstance && panel->destroy) panel->destroy(panel->backupInstance);
    panel->backupInstance = nullptr;
<<<<<<< HEAD
    PostMessageA(static_cast<HWND>(panel->window), WM_QUIT, 0, 0);
=======
    postQuit(panel);
>>>>>>> main
    return 0;
}

int PressCancel(PluginPanel* panel) {
<<<<<<< HEAD
    if (panel) PostMessageA(static_cast<HWND>(panel->window), WM_QUIT, 0, 0);
=======
    if (panel) postQuit(panel);
>>>>>>> main
    return 0;
}
