// The windows of the calling thread (win32), counted to show that a panel
// left none behind and none disabled.
#pragma once

#include <windows.h>

namespace testing_support {

struct WindowCount {
    int windows = 0;
    int disabled = 0;
};

inline BOOL CALLBACK countThreadWindow(HWND window, LPARAM into) {
    auto* count = reinterpret_cast<WindowCount*>(into);
    ++count->windows;
    if (!IsWindowEnabled(window)) ++count->disabled;
    return TRUE;
}

inline WindowCount threadWindows() {
    WindowCount count;
    EnumThreadWindows(GetCurrentThreadId(), countThreadWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace testing_support
