/*
 * Plays a list of steps on a module's panel from a thread timer, so the steps go on while the
 * module's own message loop holds the thread. A tick finds the enabled panel, waits for its
 * painting to finish, and plays one step on it with window messages. Most input is posted and
 * handled after the step returns, whereas a drag is sent and completes within its step. The timer
 * callback carries no user data, so a global pointer leads from it to the ScriptedUser. Panels are
 * looked up on the calling thread, so the user must be created on the thread that owns them.
 */
#include <windows.h>

#include <cstring>

#include "plughost/host/host.h"
#include "plughost/scripted_user/scripted_user.h"

namespace plughost {

namespace {

constexpr const char* kPanelClass = "KV_CL_A01:16:58";
constexpr UINT kTickMilliseconds = 15;
// At 15 ms a tick this is about 1.5 seconds, or longer when the message loop is busy.
constexpr int kPatienceTicks = 100;

ScriptedUser* gUser = nullptr;

void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD) {
    if (gUser) gUser->tick();
}

bool isPanelWindow(HWND window) {
    char name[64];
    return GetClassNameA(window, name, sizeof name) && std::strcmp(name, kPanelClass) == 0;
}

// The enumeration goes on after a match, so the last one found is kept. A panel disabled while
// another is open over it does not count.
BOOL CALLBACK rememberEnabledPanel(HWND window, LPARAM found) {
    if (isPanelWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window))
        *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

BOOL CALLBACK countPanel(HWND window, LPARAM count) {
    if (isPanelWindow(window)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Painting first: a step acts on what the user would see.
bool readyForStep(HWND panel) { return !GetUpdateRect(panel, nullptr, FALSE); }

struct Target {
    HWND window;
    LPARAM point;  // in the target's client coordinates
};

// The panel's child under the point (a control's own window), else the panel.
Target targetAt(HWND panel, int x, int y) {
    POINT at{x, y};
    // Gives the panel itself when no child is under the point, and null when the point lies
    // outside the panel.
    HWND child = ChildWindowFromPointEx(panel, at, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (!child) child = panel;
    // With a child at (50, 400) in the panel, the point (70, 429) becomes (20, 29).
    MapWindowPoints(panel, child, &at, 1);
    POINT screen{x, y};
    ClientToScreen(panel, &screen);
    // The real cursor moves too, for window code that asks for its position instead of reading the
    // message.
    SetCursorPos(screen.x, screen.y);
    // The casts keep the low 16 bits, from which the receiver can recover a negative coordinate.
    return Target{child, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y))};
}

// Posting lets the tick return before the module reacts, even when the reaction is a nested loop.
void postMouse(HWND panel, UINT message, WPARAM buttons, int x, int y) {
    Target target = targetAt(panel, x, y);
    PostMessageA(target.window, message, buttons, target.point);
}

// The hand moves the mouse by the drag's distance, a few pixels at a time
// from wherever the cursor is (a window may hold the cursor while dragging),
// each move handled before the next, so the window sees a real drag.
constexpr int kDragPixelsPerMove = 20;

// A drag by (45, -10) takes three moves: (20, -10), (20, 0) and (5, 0).
void dragHand(HWND panel, const UserStep& step) {
    Target target = targetAt(panel, step.x, step.y);
    SendMessageA(target.window, WM_MOUSEMOVE, 0, target.point);
    SendMessageA(target.window, WM_LBUTTONDOWN, MK_LBUTTON, target.point);
    int dx = step.toX - step.x;
    int dy = step.toY - step.y;
    while (dx != 0 || dy != 0) {
        int mx = dx > kDragPixelsPerMove ? kDragPixelsPerMove : dx < -kDragPixelsPerMove ? -kDragPixelsPerMove : dx;
        int my = dy > kDragPixelsPerMove ? kDragPixelsPerMove : dy < -kDragPixelsPerMove ? -kDragPixelsPerMove : dy;
        dx -= mx;
        dy -= my;
        POINT at{};
        // Read afresh for each move, since the window may have put the cursor back after the last
        // one.
        GetCursorPos(&at);
        placeCursor(at.x + mx, at.y + my);
        // The window may take the capture when the button goes down, and then mouse messages
        // belong to the capturing window.
        HWND receiver = GetCapture() ? GetCapture() : target.window;
        // The message still carries the starting point; the movement shows only in the cursor's
        // position.
        SendMessageA(receiver, WM_MOUSEMOVE, MK_LBUTTON, target.point);
    }
    HWND receiver = GetCapture() ? GetCapture() : target.window;
    SendMessageA(receiver, WM_LBUTTONUP, 0, target.point);
}

// GetFocus gives null when no window of this thread has the focus.
HWND focusOr(HWND panel) {
    HWND focus = GetFocus();
    return focus ? focus : panel;
}

void play(const UserStep& step, HWND panel, HWND firstPanel) {
    switch (step.act) {
        case UserAct::Capture:
            if (step.picture) *step.picture = captureWindow(panel);
            break;
        case UserAct::Click:
            postMouse(panel, WM_MOUSEMOVE, 0, step.x, step.y);
            postMouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, step.x, step.y);
            postMouse(panel, WM_LBUTTONUP, 0, step.x, step.y);
            break;
        case UserAct::Type:
            // The unsigned type keeps bytes above 0x7F from being sign-extended: 0xE9 is sent as
            // 0xE9.
            for (unsigned char c : step.text) PostMessageA(focusOr(panel), WM_CHAR, c, 1);
            break;
        case UserAct::Key: {
            HWND focus = focusOr(panel);
            PostMessageA(focus, WM_KEYDOWN, step.key, 1);
            // Bits 30 and 31 mark a key that was down and is now released; the low bits are a
            // repeat count of 1.
            PostMessageA(focus, WM_KEYUP, step.key, static_cast<LPARAM>(0xC0000001u));
            break;
        }
        case UserAct::Move: postMouse(panel, WM_MOUSEMOVE, 0, step.x, step.y); break;
        case UserAct::Drag: dragHand(panel, step); break;
        case UserAct::Call:
            if (step.call) step.call(panel);
            break;
        case UserAct::ChooseFile:
            if (Host* host = currentHost()) host->chosenFile = step.text;
            break;
        case UserAct::CloseNested:
            // With only the first panel open the step does nothing, so it cannot close that panel
            // by mistake.
            if (panel != firstPanel) PostMessageA(panel, WM_QUIT, 0, 0);
            break;
    }
}

}  // namespace

// A timer without a window belongs to the calling thread and fires only while that thread
// dispatches messages.
ScriptedUser::ScriptedUser(std::vector<UserStep> steps) : steps_(std::move(steps)) {
    gUser = this;
    timer_ = SetTimer(nullptr, 0, kTickMilliseconds, onTick);
}

ScriptedUser::~ScriptedUser() {
    if (timer_) KillTimer(nullptr, timer_);
    // A timer message still in the queue then finds no user and does nothing. The comparison
    // leaves alone a user set since.
    if (gUser == this) gUser = nullptr;
}

// A tick without an open panel uses up no step, so the script waits for the next panel. The step
// list is not changed after construction, which keeps the reference to the current step valid when
// a nested loop ticks again.
void ScriptedUser::tick() {
    if (finished()) return;
    HWND panel = static_cast<HWND>(openPanelWindow());
    if (!panel) return;
    // A panel that keeps repainting gets the step after a while all the same.
    if (!readyForStep(panel) && ++unreadyTicks_ < kPatienceTicks) return;
    // The count starts again, so the next step has the full patience.
    unreadyTicks_ = 0;
    if (!firstPanel_) firstPanel_ = panel;
    // Taken before the step is played, because the step may close the panel. Nested panels leave
    // the kept picture as it was.
    if (keptPicture_ && panel == firstPanel_) *keptPicture_ = captureWindow(panel);
    // The step may run a nested loop (the about panel) that ticks again.
    const UserStep& step = steps_[next_++];
    play(step, panel, static_cast<HWND>(firstPanel_));
}

// These steps advance only while a panel is open. If the panel closes earlier, the rest stay
// unplayed and leftOpen is not called.
void closeIfLeftOpen(std::vector<UserStep>& steps, std::function<void()> leftOpen, int ticks) {
    for (int i = 0; i < ticks; ++i) steps.push_back(callWith([](void*) {}));
    steps.push_back(callWith([leftOpen = std::move(leftOpen)](void* window) {
        if (leftOpen) leftOpen();
        PostMessageA(static_cast<HWND>(window), WM_QUIT, 0, 0);
    }));
    // A panel under it (the filter panel below its about panel) goes the same way.
    for (int nested = 0; nested < 2; ++nested) {
        // The pause gives the closed panel time to go, so that the next quit message meets the
        // panel beneath it.
        for (int i = 0; i < 10; ++i) steps.push_back(callWith([](void*) {}));
        steps.push_back(callWith([](void* window) { PostMessageA(static_cast<HWND>(window), WM_QUIT, 0, 0); }));
    }
}

void* openPanelWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), rememberEnabledPanel, reinterpret_cast<LPARAM>(&found));
    return found;
}

int panelWindowCount() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countPanel, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Tries up to five times, since a call to set the cursor does not guarantee that it ends up there.
bool placeCursor(int screenX, int screenY) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        SetCursorPos(screenX, screenY);
        POINT at{};
        if (GetCursorPos(&at) && at.x == screenX && at.y == screenY) return true;
    }
    return false;
}

WindowPicture captureWindow(void* handle) {
    HWND window = static_cast<HWND>(handle);
    RECT area{};
    GetWindowRect(window, &area);
    WindowPicture picture;
    picture.width = area.right - area.left;
    picture.height = area.bottom - area.top;
    // A window that is already gone leaves the rectangle at zero and gives an empty picture.
    if (picture.width <= 0 || picture.height <= 0) return WindowPicture{};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel the rows have no padding, so the whole picture can be copied as one
    // block.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC source = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, picture.width, picture.height, source, 0, 0, SRCCOPY);
        // GDI may batch its drawing; the flush makes sure the copy is finished before the bits are
        // read directly.
        GdiFlush();
        const auto* rows = static_cast<const uint32_t*>(bits);
        picture.pixels.assign(rows, rows + static_cast<size_t>(picture.width) * picture.height);
        // Clears the unused top byte, so that pixels compare as plain 0xRRGGBB.
        for (uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
        // A bitmap must not be deleted while it is selected into a device context.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(window, source);
    // Checked only here, so that both device contexts are released on this path as well.
    if (!bitmap) return WindowPicture{};
    return picture;
}

}  // namespace plughost
