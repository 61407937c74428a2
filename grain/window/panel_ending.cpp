#include "grain/window/panel_ending.h"

#include <windows.h>

int PressContinue(PluginPanel* panel) {
    if (!panel) return 0;
    if (panel->backupInstance && panel->destroy) panel->destroy(panel->backupInstance);
    panel->backupInstance = nullptr;
    PostMessageA(static_cast<HWND>(panel->window), WM_QUIT, 0, 0);
    return 0;
}

int PressCancel(PluginPanel* panel) {
    if (panel) PostMessageA(static_cast<HWND>(panel->window), WM_QUIT, 0, 0);
    return 0;
}
