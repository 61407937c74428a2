/*
 * Makes the host's main window with the ANSI Win32 calls, moves it on request and destroys it with
 * its object. A null handle stands for a window that could not be made, and the other methods test
 * for it first.
 */
#include <windows.h>

#include "plughost/window/main_window.h"

namespace plughost {

namespace {

constexpr const char* kClassName = "PlughostMainWindow";
constexpr ScreenRect kDefaultPlace{0, 0, 640, 480};

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerClass() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = kClassName;
    // A repeated registration fails, and the result is ignored because CreateWindowExA finds the
    // class that is already there.
    RegisterClassA(&windowClass);  // already registered by an earlier host: fine
}

}  // namespace

MainWindow::MainWindow() {
    registerClass();
    const ScreenRect& at = kDefaultPlace;
    window_ = CreateWindowExA(0, kClassName, "plughost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, at.left, at.top,
                              at.right - at.left, at.bottom - at.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
}

MainWindow::~MainWindow() {
    // Windows lets only the thread that created a window destroy it, so the object must end on the
    // thread that made it.
    if (window_) DestroyWindow(static_cast<HWND>(window_));
}

void* MainWindow::instance() const { return window_ ? GetModuleHandleA(nullptr) : nullptr; }

bool MainWindow::place(const ScreenRect& at) {
    if (!window_) return false;
    // MoveWindow wants a width and height, not a right and bottom edge: (100, 50)-(740, 530)
    // becomes 640 by 480 at (100, 50).
    return MoveWindow(static_cast<HWND>(window_), at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
}

}  // namespace plughost
