// The modal loop of a panel window and the close that releases everything
// the opening made.
#include <cstring>

#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/drawing/panel_font.h"
#include "grain/window/panel/panel_host.h"
#include "grain/window/panel/panel_window.h"

namespace {

// One idle pass over the list; false when it should not be repeated (the
// last idle slot answered 0, or no record has one).
bool idlePass(PluginPanel* panel) {
    int16_t last = 0;
    for (PanelControl* node = panelHeader(panel); node; node = node->next) {
        if (node->operations.idle) last = node->operations.idle(node);
    }
    return last != 0;
}

void runLoop(PluginPanel* panel) {
    MSG message;
    while (panel->running) {
        // Idle passes repeat only while the queue is empty. Once a pass answers false, GetMessageA
        // blocks until a message arrives.
        bool idling = true;
        while (idling && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) idling = idlePass(panel);
        // Only -1 leaves here. The 0 that comes with WM_QUIT goes on to the dispatch, so the
        // window procedure can clear running.
        if (GetMessageA(&message, nullptr, 0, 0) == -1) return;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The panel's own record closes last, and without the owned test. The next link is read after a
// close slot returns, so that slot must leave its record in place.
void closeControls(PluginPanel* panel) {
    PanelControl* head = panelHeader(panel);
    for (PanelControl* node = head->next; node; node = node->next) {
        if (node->owned && node->operations.close) node->operations.close(node);
    }
    if (head->operations.close) head->operations.close(head);
}

void releaseDrawing(PluginPanel* panel) {
    HDC context = static_cast<HDC>(panel->windowContext);
    HWND window = static_cast<HWND>(panel->window);
    if (context) {
        // Stock objects push the panel's pen, brush and font out of the context, since GDI objects
        // must not be deleted while selected.
        SelectObject(context, GetStockObject(BLACK_PEN));
        SelectObject(context, GetStockObject(BLACK_BRUSH));
        SelectObject(context, GetStockObject(SYSTEM_FONT));
    }
    deletePanelColourSet(panel->colours);
    panel->colours = nullptr;
    deletePanelFont(static_cast<HFONT>(panel->font));
    panel->font = nullptr;
    if (context) ReleaseDC(window, context);
    panel->windowContext = nullptr;
}

// A panel opened over another one (the about panel over the filter panel)
// leaves the host's window to that panel, which is still modal over it.
bool openedOverPanel(HWND previous) {
    char name[64];
    return previous && GetClassNameA(previous, name, sizeof name) && std::strcmp(name, kPanelWindowClass) == 0;
}

void releaseWindow(PluginPanel* panel) {
    const HostDisplayInfo* display = lookUpHostDisplay(*panel);
    HWND previous = static_cast<HWND>(panel->previousActiveWindow);
    if (display && display->mainWindow && !openedOverPanel(previous))
        EnableWindow(static_cast<HWND>(display->mainWindow), TRUE);
    EnableWindow(static_cast<HWND>(panel->previousActiveWindow), TRUE);
    panel->previousActiveWindow = nullptr;
    HWND window = static_cast<HWND>(panel->window);
    DestroyWindow(window);
    panel->window = nullptr;
    if (panel->palette) DeleteObject(static_cast<HPALETTE>(panel->palette));
    panel->palette = nullptr;
}

// Cancel left the backup: the values saved at layout go back into the instance.
void restoreBackup(PluginPanel* panel) {
    // PressContinue destroys and clears the backup, so null here means the edits stay.
    if (!panel->backupInstance) return;
    if (panel->copy) panel->copy(panel->backupInstance, panel->instance);
    if (panel->destroy) panel->destroy(panel->backupInstance);
    panel->backupInstance = nullptr;
}

}  // namespace

bool RunPanelModal(PluginPanel* panel) {
    if (!panel) return true;
    panel->backupInstance = nullptr;
    if (OpenPanelWindow(panel)) return true;
    runLoop(panel);
    // Controls close while the window and its drawing objects still exist, and the context is
    // released before its window is destroyed.
    closeControls(panel);
    releaseDrawing(panel);
    releaseWindow(panel);
    restoreBackup(panel);
    return false;
}
