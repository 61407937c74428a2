// Opening a panel's window, in the order that leaves the host as it was when
// a step fails.
#include <cstdio>

#include "grain/text/panel_messages.h"
#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/drawing/panel_font.h"
#include "grain/window/panel/panel_host.h"
#include "grain/window/drawing/panel_palette.h"
#include "grain/window/panel/panel_placement.h"
#include "grain/window/panel/panel_window.h"
#include "grain/window/panel/window_slots_attach.h"

namespace {

struct Resolution {
    int width, height;
};

Resolution displayResolution() {
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    Resolution resolution{GetDeviceCaps(display, HORZRES), GetDeviceCaps(display, VERTRES)};
    DeleteDC(display);
    return resolution;
}

bool reportSmallDisplay(const PluginPanel& panel) {
    char text[128];
    std::snprintf(text, sizeof text, kSmallDisplayFormat, panel.width, panel.height);
    showPanelError(panel, text, "");
    return true;
}

// The display record with both fields set, or null after reporting why not.
const HostDisplayInfo* usableHostDisplay(const PluginPanel& panel) {
    const HostDisplayInfo* display = lookUpHostDisplay(panel);
    if (!display) {
        showPanelError(panel, kNoDisplayInfo, kTryFreeing);
        return nullptr;
    }
    if (!display->instance || !display->mainWindow) {
        showPanelError(panel, kBadDisplayInfo, kTryFreeing);
        return nullptr;
    }
    return display;
}

// A class left registered by a module file since unloaded (or by another
// loaded copy) would run a window procedure that is not this one: such a
// registration is replaced. Any other failure is ignored.
void registerPanelClass(HINSTANCE instance) {
    WNDCLASSA existing{};
    if (GetClassInfoA(instance, kPanelWindowClass, &existing)) {
        if (existing.lpfnWndProc == PanelWindowProc) return;
        UnregisterClassA(kPanelWindowClass, instance);
    }
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = PanelWindowProc;
    windowClass.cbClsExtra = 4;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPanelWindowClass;
    RegisterClassA(&windowClass);
}

void placeWindow(PluginPanel& panel, HWND mainWindow, Resolution screen) {
    RECT host{};
    GetWindowRect(mainWindow, &host);
    WindowPlace place = panelWindowPlace(PlacementInput{host.left, host.top, host.right, host.bottom, panel.width,
                                                        panel.height, screen.width, screen.height});
    panel.windowX = place.x;
    panel.windowY = place.y;
}

void releaseColours(PluginPanel& panel) {
    deletePanelColourSet(panel.colours);
    panel.colours = nullptr;
    deletePanelFont(static_cast<HFONT>(panel.font));
    panel.font = nullptr;
}

// A palette display reports its device colours; Wine reports none (-1) on
// every display, so its palette capability is asked too.
bool paletteDisplay(HDC context) {
    return GetDeviceCaps(context, NUMCOLORS) > 0 || (GetDeviceCaps(context, RASTERCAPS) & RC_PALETTE) != 0;
}

// On a palette display the window realizes the panel's palette.
void realizePalette(PluginPanel& panel, HWND mainWindow) {
    HDC hostContext = GetDC(mainWindow);
    if (paletteDisplay(hostContext)) {
        HPALETTE palette = createPanelPalette(hostContext);
        panel.palette = palette;
        if (palette) {
            HDC windowContext = static_cast<HDC>(panel.windowContext);
            SelectPalette(windowContext, palette, FALSE);
            RealizePalette(windowContext);
        }
    }
    ReleaseDC(mainWindow, hostContext);
}

// The first record of tab group 1 (the panel included) takes the focus.
void focusFirstField(PluginPanel& panel) {
    for (PanelControl* node = panelHeader(&panel); node; node = node->next) {
        if (commonOf(node)->tabGroup != 1) continue;
        if (node->operations.focus) node->operations.focus(node);
        return;
    }
}

}  // namespace

bool OpenPanelWindow(PluginPanel* panel) {
    if (!panel) return true;
    const Resolution screen = displayResolution();
    if (screen.width < panel->width || screen.height < panel->height) return reportSmallDisplay(*panel);
    const HostDisplayInfo* display = usableHostDisplay(*panel);
    if (!display) return true;
    HWND mainWindow = static_cast<HWND>(display->mainWindow);

    panel->colours = createPanelColourSet();
    panel->font = createPanelFont();
    attachWindowSlots(panel);

    HWND active = GetActiveWindow();
    EnableWindow(active, FALSE);
    EnableWindow(mainWindow, FALSE);
    panel->previousActiveWindow = active;

    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(active, GWLP_HINSTANCE));
    registerPanelClass(instance);
    placeWindow(*panel, mainWindow, screen);

    panel->firstPaintPending = 1;
    panel->window = nullptr;
    panel->windowContext = nullptr;
    panel->palette = nullptr;
    HWND window = CreateWindowExA(0, kPanelWindowClass, "", WS_POPUP | WS_VISIBLE, panel->windowX, panel->windowY,
                                  panel->width, panel->height, active, nullptr, instance, panel);
    if (!window) {
        EnableWindow(active, TRUE);
        EnableWindow(mainWindow, TRUE);
        releaseColours(*panel);
        panel->window = nullptr;
        panel->windowContext = nullptr;
        showPanelInfo(*panel, kNoInterfaceWindow, kTryFreeing);
        return true;
    }
    realizePalette(*panel, mainWindow);
    panel->nextChildId = 0;
    focusFirstField(*panel);
    panel->running = 1;
    return false;
}
