/*
 * Asks the operating system whether a descriptor is a terminal and how wide it is, falling back to
 * 80 columns.
 */
#include "plughost/files/terminal.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace plughost {

namespace {

constexpr int kUsualColumns = 80;

}  // namespace

bool isTerminal(int descriptor) {
#if defined(_WIN32)
    return _isatty(descriptor) != 0;
#else
    return isatty(descriptor) != 0;
#endif
}

int terminalColumns(int descriptor) {
#if defined(_WIN32)
    CONSOLE_SCREEN_BUFFER_INFO info;
    HANDLE handle = GetStdHandle(descriptor == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    // Both edges are inclusive: Left 0 and Right 119 make 120 columns.
    if (GetConsoleScreenBufferInfo(handle, &info) && info.srWindow.Right > info.srWindow.Left)
        return info.srWindow.Right - info.srWindow.Left + 1;
#else
    winsize size{};
    // A width of zero counts as no answer.
    if (ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
#endif
    return kUsualColumns;
}

}  // namespace plughost
