#include "tests/grain/window/filter_window_fixture.h"

#include "grain/controls/plugin_panel.h"
#include "grain/window/panel/panel_window.h"

namespace grain_window_testing {

namespace {

// The host of the running test, for the instance and the backups its panel makes.
HostLink gLink{};

// Passes itself on as the creator, so that an instance made here makes its backups by the same
// route and with the same host link.
void* createBackup(const char** error) { return createGrainFilter(gLink, createBackup, error); }

}  // namespace

void FilterWindowTest::SetUp() {
    ASSERT_NE(host.mainWindow(), nullptr) << "no display: run under tools/wine-run with WINE_RUN_SCREEN";
    gLink = HostLink{testing_support::GrainHost::lookup(), host.messages(), testing_support::GrainHost::fileRequest()};
    const char* error = "unset";
    filter = static_cast<GrainFilter*>(createBackup(&error));
    ASSERT_NE(filter, nullptr) << error;
}

void FilterWindowTest::TearDown() { destroyGrainFilter(filter); }

bool FilterWindowTest::runPanel(std::vector<plughost::UserStep> steps) {
    // This has to work on the steps before they are moved into the user on the next line.
    plughost::closeIfLeftOpen(steps, [] { ADD_FAILURE() << "the panel was still open after the user's last step"; });
    plughost::ScriptedUser user(std::move(steps));
    return RunPanelModal(filter->panel);
}

HWND fieldOf(const PanelNumber* number) { return static_cast<HWND>(number->editing.fieldWindow); }
HWND dragButtonOf(const PanelNumber* number) { return static_cast<HWND>(number->editing.dragButtonWindow); }

// Gives an empty string when the number has no field window; text beyond 127 characters is cut
// off.
std::string fieldText(const PanelNumber* number) {
    char text[128] = {};
    if (HWND field = fieldOf(number)) GetWindowTextA(field, text, sizeof text);
    return text;
}

int fieldPixels(const plughost::WindowPicture& picture, const PanelNumber* n, uint32_t colour) {
    int count = 0;
    for (int y = n->common.y; y < n->common.y + n->fieldHeight; ++y)
        for (int x = n->common.x; x < n->common.x + n->fieldWidth; ++x) count += picture.at(x, y) == colour;
    return count;
}

// The field's window is looked up when the step runs, since it does not exist yet when the steps
// are put together.
plughost::UserStep selectField(const PanelNumber* number) {
    return plughost::callWith([number](void*) {
        SetFocus(fieldOf(number));
        SendMessageA(fieldOf(number), EM_SETSEL, 0, -1);
    });
}

namespace {

constexpr int kQuietCursorX = 300, kQuietCursorY = 740;

bool cursorShown() {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING);
}

}  // namespace

void dragAcross(PanelNumber* number, const std::vector<int>& screenXs, DragRecord* record,
                const std::function<void()>& afterDown) {
    HWND button = dragButtonOf(number);
    ASSERT_NE(button, nullptr);
    DragRecord local;
    DragRecord& r = record ? *record : local;
    // Held along a row no window covers, the cursor moves the display's
    // pointer over no window, and Wine's record of it does not lag behind.
    // Pointer events still pending from earlier steps are handled first (a
    // look at the queue that removes nothing handles them), so that none of
    // them moves the cursor during the drag.
    plughost::placeCursor(kQuietCursorX, kQuietCursorY);
    MSG pending;
    for (int i = 0; i < 5; ++i) {
        PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(10);
    }
    EXPECT_TRUE(plughost::placeCursor(kQuietCursorX, kQuietCursorY));
    GetCursorPos(&r.cursorAtStart);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    r.cursorShownWhileDragging = cursorShown();
    GetCursorPos(&r.cursorAfterDown);
    if (afterDown) afterDown();
    for (int x : screenXs) {
        POINT at{};
        GetCursorPos(&at);
        EXPECT_TRUE(plughost::placeCursor(x, at.y)) << x;
        // The mouse position in the message stays the same throughout; the drag goes by the
        // cursor's place on the screen. With a drag step of 0.05, moving from 320 to 330 turns 4.0
        // into 4.5.
        SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
        r.valueAfterMove.push_back(number->value);
        GetCursorPos(&at);
        r.cursorAfterMove.push_back(at);
    }
    r.fieldTextBeforeUp = fieldText(number);
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    GetCursorPos(&r.cursorAtEnd);
    r.cursorShownAtEnd = cursorShown();
}

namespace {

HHOOK gChangedHook = nullptr;
int gChangedCount = 0;

LRESULT CALLBACK countChanged(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    // Only messages taken off the queue count; a look that leaves the message there would
    // otherwise count it more than once.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == kPanelMsgChanged) ++gChangedCount;
    return CallNextHookEx(gChangedHook, code, wParam, lParam);
}

}  // namespace

ChangedMessageCounter::ChangedMessageCounter() {
    gChangedCount = 0;
    gChangedHook = SetWindowsHookExA(WH_GETMESSAGE, countChanged, nullptr, GetCurrentThreadId());
}

ChangedMessageCounter::~ChangedMessageCounter() {
    if (gChangedHook) UnhookWindowsHookEx(gChangedHook);
    gChangedHook = nullptr;
}

int ChangedMessageCounter::count() const { return gChangedCount; }

}  // namespace grain_window_testing
