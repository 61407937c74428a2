// The stand-in host's main window behind "Host Display Info": on win32 a
// real, visible top-level window whose place a test can set, so that panels
// that disable it and centre on it meet a real one. Where no window can be
// made (no display, or no window system at all) there is none.
#pragma once

namespace plughost {

struct ScreenRect {
    int left, top, right, bottom;
};

class MainWindow {
public:
    MainWindow();  // at (0, 0)-(640, 480) when a window can be made
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void* handle() const { return window_; }  // null: there is none
    void* instance() const;                   // the application instance of the window
    // Moves the window so that its screen rectangle is `place`; false without a window.
    bool place(const ScreenRect& place);

private:
    void* window_ = nullptr;
};

}  // namespace plughost
