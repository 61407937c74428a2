// The panel window's procedure: the panel record rides in the window's user
// data from the creation message on, and every message the controls act on
// is handed to them in list order.
#include <cstddef>

#include "grain/controls/control_list.h"
#include "grain/controls/panel_dispatch.h"
#include "grain/window/drawing/background_paint.h"
#include "grain/window/panel/panel_window.h"

static_assert(sizeof(PanelPaintRecord) == sizeof(PAINTSTRUCT), "the paint record is the platform's");
static_assert(offsetof(PanelPaintRecord, left) == offsetof(PAINTSTRUCT, rcPaint), "the update rectangle");

namespace {

PluginPanel* panelOf(HWND window) {
    auto* panel = reinterpret_cast<PluginPanel*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return panel && panel->window == window ? panel : nullptr;
}

LRESULT created(HWND window, LPARAM lParam) {
    auto* panel = static_cast<PluginPanel*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    panel->window = window;
    panel->windowContext = GetWindowDC(window);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panel));
    return 0;
}

// The controls' answer, or the default handling when none answered.
LRESULT dispatch(PluginPanel* panel, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    dispatchToControls(panel, message, wParam, lParam);
    if (panel->result != kResultNotHandled) return panel->result;
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT painted(PluginPanel* panel, HWND window, WPARAM wParam, LPARAM lParam) {
    auto* paint = reinterpret_cast<PAINTSTRUCT*>(&panel->paint);
    panel->paintContext = BeginPaint(window, paint);
    if (paint->fErase) {
        const RECT& area = paint->rcPaint;
        paintBackground(*panel, area.left, area.top, area.right, area.bottom);
    }
    dispatchToControls(panel, WM_PAINT, wParam, lParam);
    EndPaint(window, paint);
    panel->paintContext = nullptr;
    return 0;
}

// The first non-client paint lays out every record not yet laid out;
// elements the panel puts right behind itself are not visited again.
void layOutAtFirstPaint(PluginPanel* panel) {
    if (!panel->firstPaintPending) return;
    panel->firstPaintPending = 0;
    layOutRecordsNotLaidOut(panel);
}

bool dispatchedAsIs(UINT message) {
    switch (message) {
        case WM_DRAWITEM:
        case WM_CHAR:
        case WM_COMMAND:
        case WM_CTLCOLOREDIT:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case kPanelMsgChanged:   // the dispatch forces the change pass
        case kPanelMsgContinue:  // the panel's own event slot acts on it
            return true;
        default: return false;
    }
}

}  // namespace

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
        case WM_NCCALCSIZE:
        case WM_WINDOWPOSCHANGING: return 1;  // no frame, caption or border
        case WM_CREATE: return created(window, lParam);
        default: break;
    }
    PluginPanel* panel = panelOf(window);
    if (!panel) return DefWindowProcA(window, message, wParam, lParam);
    panel->result = kResultNotHandled;
    switch (message) {
        case WM_DESTROY:
        case WM_QUIT: panel->running = 0; return DefWindowProcA(window, message, wParam, lParam);
        case WM_PAINT: return painted(panel, window, wParam, lParam);
        case WM_NCPAINT: layOutAtFirstPaint(panel); return DefWindowProcA(window, message, wParam, lParam);
        case WM_QUERYNEWPALETTE:
            if (panel->palette) {
                HDC context = static_cast<HDC>(panel->windowContext);
                SelectPalette(context, static_cast<HPALETTE>(panel->palette), FALSE);
                RealizePalette(context);
            }
            return dispatch(panel, window, message, wParam, lParam);
        default:
            if (dispatchedAsIs(message)) return dispatch(panel, window, message, wParam, lParam);
            return DefWindowProcA(window, message, wParam, lParam);
    }
}
