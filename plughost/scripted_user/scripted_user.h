// A scripted user for modules that run a modal window loop of their own
// (win32): a table of steps played on the host's thread from a timer, which
// the module's own loop dispatches. Each step acts on the module's innermost
// open panel window (the enabled one of the panel class), once that window
// has painted everything it had to paint.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plughost {

// A window's pixels as 0xRRGGBB, row by row from the top.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

enum class UserAct {
    Capture,      // the panel window's pixels into `picture`
    Click,        // left button down and up at (x, y) of the panel's client area
    Type,         // the characters of `text`, one WM_CHAR each, to the focus
    Key,          // `key` (a virtual key) pressed and released at the focus
    Move,         // the mouse moved to (x, y)
    Drag,         // left button down at (x, y), the hand moved by (toX - x, toY - y), released
    Call,         // `call` with the panel window, on the host's thread
    ChooseFile,   // from now on the host's file requests answer `text`; empty: they are cancelled
    CloseNested,  // a panel opened inside the first one (the about panel) closed with a quit message
};

struct UserStep {
    UserAct act;
    int x = 0, y = 0;
    int toX = 0, toY = 0;
    std::string text;
    unsigned key = 0;
    WindowPicture* picture = nullptr;
    std::function<void(void* window)> call;
};

inline UserStep captureInto(WindowPicture& picture) { return {UserAct::Capture, 0, 0, 0, 0, {}, 0, &picture, {}}; }
inline UserStep clickAt(int x, int y) { return {UserAct::Click, x, y, 0, 0, {}, 0, nullptr, {}}; }
inline UserStep typeText(std::string text) { return {UserAct::Type, 0, 0, 0, 0, std::move(text), 0, nullptr, {}}; }
inline UserStep pressKey(unsigned key) { return {UserAct::Key, 0, 0, 0, 0, {}, key, nullptr, {}}; }
inline UserStep moveTo(int x, int y) { return {UserAct::Move, x, y, 0, 0, {}, 0, nullptr, {}}; }
inline UserStep dragFrom(int x, int y, int toX, int toY) { return {UserAct::Drag, x, y, toX, toY, {}, 0, nullptr, {}}; }
inline UserStep callWith(std::function<void(void* window)> call) {
    return {UserAct::Call, 0, 0, 0, 0, {}, 0, nullptr, std::move(call)};
}
inline UserStep chooseFile(std::string path) {
    return {UserAct::ChooseFile, 0, 0, 0, 0, std::move(path), 0, nullptr, {}};
}
inline UserStep closeNestedPanel() { return {UserAct::CloseNested, 0, 0, 0, 0, {}, 0, nullptr, {}}; }

// The filter panel's Continue and Cancel buttons, and the about panel's Continue.
inline constexpr int kFilterContinueX = 70, kFilterContinueY = 429;
inline constexpr int kFilterCancelX = 325, kFilterCancelY = 429;
inline constexpr int kAboutContinueX = 162, kAboutContinueY = 261;
inline UserStep pressContinue() { return clickAt(kFilterContinueX, kFilterContinueY); }
inline UserStep pressCancel() { return clickAt(kFilterCancelX, kFilterCancelY); }

class ScriptedUser {
public:
    // The steps start at the next open panel window; the user is armed until
    // destroyed. One scripted user at a time.
    explicit ScriptedUser(std::vector<UserStep> steps);
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    size_t stepsDone() const { return next_; }
    bool finished() const { return next_ == steps_.size(); }

    // One timer tick: plays the next step if a panel window is ready for it.
    void tick();

    // Before each step played on the first panel (the one the steps began
    // on), its picture goes into `picture`: what the user last saw of it,
    // also when a step closes it.
    void keepPictureBeforeEachStep(WindowPicture* picture) { keptPicture_ = picture; }

private:
    void* firstPanel_ = nullptr;
    WindowPicture* keptPicture_ = nullptr;
    std::vector<UserStep> steps_;
    size_t next_ = 0;
    int unreadyTicks_ = 0;
    uintptr_t timer_ = 0;
};

// Ends the steps with a user who waits `ticks` ticks and then, if a panel is
// still open, calls leftOpen and closes it with a quit message, and any
// panel it was opened over after it: a test whose panel did not close fails
// instead of waiting for ever.
void closeIfLeftOpen(std::vector<UserStep>& steps, std::function<void()> leftOpen, int ticks = 200);

// The innermost open panel window of this thread, or null.
void* openPanelWindow();

// How many windows of the panel class this thread has, shown or not.
int panelWindowCount();

// Puts the cursor at the screen point and reads it back; false when the
// read gives another place.
bool placeCursor(int screenX, int screenY);

// The window's whole area as it is on the screen.
WindowPicture captureWindow(void* window);

}  // namespace plughost
