// Opening a panel window: the host's display record, the place on the
// screen, the host's windows disabled while it runs, and messages that come
// before the window is created.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "grain/window/panel/panel_placement.h"
#include "grain/window/panel/panel_window.h"
#include "tests/grain/window/panel_window_fixture.h"

namespace grain_window_testing {
namespace {

using plughost::callWith;
using plughost::typeText;

// Closes the panel as Continue does.
plughost::UserStep continueByKey() { return typeText("`"); }

// The expected places fit one rule per axis: add the main window's two edges, subtract the panel's
// size, halve, then clamp. In the first row x is (0 + 640 - 363) / 2 = 138 and y is (0 + 480 -
// 443) / 2 = 18, both truncated.
TEST(PanelPlacement, CentresOnTheMainWindowWithinTheScreen) {
    struct Case {
        const char* name;
        PlacementInput in;
        int x, y;
    };
    // The lower limit is 3 on both axes and the upper limit is screen size less panel size. Past
    // the right edge, (500 + 1000 - 363) / 2 = 568 is cut to 800 - 363 = 437. On the narrow screen
    // that limit is 360 - 363 = -3, and it wins over the 3, so the order of the two clamps
    // matters.
    const Case cases[] = {
        {"centred", {0, 0, 640, 480, 363, 443, 1024, 768}, 138, 18},
        {"main window off the left edge", {-1000, 0, 200, 480, 363, 443, 1024, 768}, 3, 18},
        {"above the top edge", {0, -900, 640, 100, 363, 443, 1024, 768}, 138, 3},
        {"past the right edge", {500, 0, 1000, 480, 363, 443, 800, 768}, 437, 18},
        {"past the bottom edge", {0, 400, 640, 1000, 363, 443, 1024, 768}, 138, 325},
        {"screen narrower than the panel", {0, 0, 1000, 480, 363, 443, 360, 768}, -3, 18},
        {"sum odd, truncated", {0, 0, 641, 481, 363, 443, 1024, 768}, 139, 19},
        {"negative sum truncated toward zero", {-1001, -901, 0, 0, 1, 1, 1024, 768}, 3, 3},
    };
    for (const Case& c : cases) {
        WindowPlace place = panelWindowPlace(c.in);
        EXPECT_EQ(place.x, c.x) << c.name;
        EXPECT_EQ(place.y, c.y) << c.name;
    }
}

using PanelOpening = PanelWindowTest;

// Place and enabled state are read from inside the panel's modal loop, because the window is gone
// once runPanel returns.
TEST_F(PanelOpening, OpensCentredOnTheMainWindowAndDisablesItMeanwhile) {
    struct Case {
        RECT main;
        int x, y;
    };
    // Both rows repeat main windows from the placement table, so the real window has to agree with
    // the bare calculation. Neither comes near the right or bottom limit as long as the screen is
    // at least 501 by 461, so the results do not hang on its exact size.
    const Case cases[] = {{{0, 0, 640, 480}, 138, 18}, {{-1000, 0, 200, 480}, 3, 18}};
    for (const Case& c : cases) {
        ASSERT_TRUE(host.placeMainWindow(c.main.left, c.main.top, c.main.right, c.main.bottom));
        RECT opened{};
        // Starts as the opposite of what is expected, so a step that never ran fails the check
        // below.
        BOOL mainEnabled = TRUE;
        bool failed = runPanel({
            callWith([&](void* window) {
                GetWindowRect(static_cast<HWND>(window), &opened);
                mainEnabled = IsWindowEnabled(static_cast<HWND>(host.mainWindow()));
            }),
            continueByKey(),
        });
        ASSERT_FALSE(failed);
        EXPECT_EQ(opened.left, c.x);
        EXPECT_EQ(opened.top, c.y);
        EXPECT_EQ(opened.right - opened.left, 363);
        EXPECT_EQ(opened.bottom - opened.top, 443);
        EXPECT_FALSE(mainEnabled) << "the host's main window takes no input while the panel runs";
        // The same window that was disabled inside the loop must take input again after the close,
        // and no panel may still be counted as open. The second row then opens the same panel once
        // more.
        EXPECT_TRUE(IsWindowEnabled(static_cast<HWND>(host.mainWindow())));
        EXPECT_EQ(plughost::openPanelWindow(), nullptr);
    }
}

TEST_F(PanelOpening, TheWindowIsAFramelessPopUpOfThePanelClass) {
    // Class name, style and client size are copied out while the window exists; its handle means
    // nothing after the close.
    char className[64] = {};
    LONG style = 0;
    RECT client{};
    bool failed = runPanel({
        callWith([&](void* window) {
            HWND w = static_cast<HWND>(window);
            GetClassNameA(w, className, sizeof className);
            style = GetWindowLongA(w, GWL_STYLE);
            GetClientRect(w, &client);
        }),
        continueByKey(),
    });
    ASSERT_FALSE(failed);
    // The name is spelled out here instead of taken from kPanelWindowClass, so changing that
    // constant makes this check fail.
    EXPECT_STREQ(className, "KV_CL_A01:16:58");
    EXPECT_TRUE(style & WS_POPUP);
    // WS_CAPTION includes WS_BORDER and WS_DLGFRAME, so the mask rules out a dialog frame too.
    EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
    // GetClientRect puts left and top at 0, so right and bottom are the width and height.
    EXPECT_EQ(client.right, 363) << "the client area is the whole window";
    EXPECT_EQ(client.bottom, 443);
}

TEST_F(PanelOpening, WithoutAUsableDisplayRecordNothingOpens) {
    struct Case {
        const char* name;
        // When true the record is withdrawn altogether and the two flags below are not looked at.
        bool withdrawn;
        bool instanceSet, mainWindowSet;
        const char* message;
    };
    const Case cases[] = {
        {"no record", true, true, true,
         "Error: Cannot open Lightwave's Display Info|Try freeing RAM, or restarting LightWave?"},
        {"no instance", false, false, true,
         "Error: LightWave's Display Info is incorrect!|Try freeing RAM, or restarting LightWave?"},
        {"no main window", false, true, false,
         "Error: LightWave's Display Info is incorrect!|Try freeing RAM, or restarting LightWave?"},
    };
    void* mainWindow = host.mainWindow();
    for (const Case& c : cases) {
        testing_support::GrainHost other;  // a fresh record for each case
        HostLink otherLink = other.link();
        // The panel is pointed at this case's own host, so the message log starts empty and
        // exactly one message can be demanded of it.
        panel->host = &otherLink;
        if (c.withdrawn) other.withdrawDisplayInfo();
        else
            other.setDisplayInfo(c.instanceSet ? GetModuleHandleA(nullptr) : nullptr,
                                 c.mainWindowSet ? mainWindow : nullptr);
        // No steps are given, since a refused opening never reaches the loop that would play them.
        EXPECT_TRUE(runPanel({})) << c.name;
        EXPECT_EQ(lastMessage(other), c.message) << c.name;
        ASSERT_EQ(other.messageLog().size(), 1u) << c.name;
        EXPECT_EQ(other.messageLog().back().kind, plughost::MessageKind::Error) << c.name;
        // Two main windows are checked: the fixture's, which the record may name, and the one
        // belonging to this case's host.
        EXPECT_TRUE(IsWindowEnabled(static_cast<HWND>(mainWindow))) << c.name;
        EXPECT_TRUE(IsWindowEnabled(static_cast<HWND>(other.mainWindow()))) << c.name;
        EXPECT_EQ(panel->window, nullptr) << c.name;
        EXPECT_EQ(panel->colours, nullptr) << c.name;
        EXPECT_EQ(plughost::openPanelWindow(), nullptr) << c.name;
    }
    // The last otherLink ended with its loop pass, so the panel must get the fixture's link back
    // before TearDown uses it.
    panel->host = &link;
}

TEST_F(PanelOpening, TheDisplayRecordIsLookedUpAtOpeningAndAtClosing) {
    // Lookups made before this point are subtracted, so only those of this opening and closing
    // count.
    const int before = host.lookupsOf("Host Display Info", 0);
    int whileOpen = 0;
    ASSERT_FALSE(runPanel({
        callWith([&](void*) { whileOpen = host.lookupsOf("Host Display Info", 0); }),
        continueByKey(),
    }));
    // One lookup has happened by the time the user acts; the second falls between that step and
    // the return of runPanel.
    EXPECT_EQ(whileOpen - before, 1);
    EXPECT_EQ(host.lookupsOf("Host Display Info", 0) - before, 2);
}

// A hook that refuses the creation of panel windows.
LRESULT CALLBACK refusePanelWindows(int code, WPARAM wParam, LPARAM lParam) {
    // For this code wParam is the new window's handle, and a nonzero return makes Windows destroy
    // the window and the create call return null. Windows of other classes go on to the next hook,
    // so only the panel is refused.
    if (code == HCBT_CREATEWND) {
        char className[64] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className);
        if (std::string(className) == kPanelWindowClass) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(PanelOpening, AWindowThatCannotBeMadeLeavesEverythingAsItWas) {
    // The hook is limited to the current thread, whose procedure lies in this program, so no
    // module handle is needed. It is removed straight after the run, before any check, so that a
    // failing one cannot leave it in place for later tests.
    HHOOK hook = SetWindowsHookExA(WH_CBT, refusePanelWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const bool failed = runPanel({});
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(failed);
    EXPECT_EQ(lastMessage(host), "Error: Can't open interface window|Try freeing RAM, or restarting LightWave?");
    ASSERT_FALSE(host.messageLog().empty());
    // The kind is Info although the text begins with "Error:", unlike the display record messages,
    // which are of kind Error.
    EXPECT_EQ(host.messageLog().back().kind, plughost::MessageKind::Info);
    EXPECT_TRUE(IsWindowEnabled(static_cast<HWND>(host.mainWindow())));
    // By the time creation fails the opening may have made drawing objects; null fields show that
    // none is still held.
    EXPECT_EQ(panel->colours, nullptr);
    EXPECT_EQ(panel->font, nullptr);
    EXPECT_EQ(panel->window, nullptr);
    EXPECT_EQ(plughost::openPanelWindow(), nullptr);
}

// It never writes the window's user data, which therefore stays 0 in a window that runs on this
// procedure.
LRESULT CALLBACK otherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// As a module file since unloaded leaves it: the class name taken by another procedure.
TEST_F(PanelOpening, AClassLeftByAnotherProcedureIsRegisteredAgain) {
    // A window class is found by its name together with its instance, so the stale class must
    // carry the instance of the host's main window to collide with the panel's.
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(
        GetWindowLongPtrA(static_cast<HWND>(host.mainWindow()), GWLP_HINSTANCE));
    // An earlier test may have left the panel's class registered, and RegisterClassA refuses a
    // duplicate. The result is ignored because there may be nothing to remove.
    UnregisterClassA(kPanelWindowClass, instance);
    WNDCLASSA stale{};
    stale.lpfnWndProc = otherProcedure;
    stale.hInstance = instance;
    stale.lpszClassName = kPanelWindowClass;
    ASSERT_NE(RegisterClassA(&stale), 0);
    bool reached = false;
    ASSERT_FALSE(runPanel({
        callWith([&](void* window) { reached = GetWindowLongPtrA(static_cast<HWND>(window), GWLP_USERDATA) != 0; }),
        continueByKey(),
    }));
    EXPECT_TRUE(reached) << "the panel's own procedure received the window";
    WNDCLASSA now{};
    ASSERT_TRUE(GetClassInfoA(instance, kPanelWindowClass, &now));
    EXPECT_EQ(now.lpfnWndProc, PanelWindowProc);
}

// The screen's depth from WINE_RUN_SCREEN (24 unless it names one).
int screenDepth() {
    const char* screen = std::getenv("WINE_RUN_SCREEN");
    int width = 0, height = 0, depth = 24;
    // The depth is the third number: "800x600x8" gives 8, while "800x600" fills only width and
    // height and leaves 24.
    if (screen) std::sscanf(screen, "%dx%dx%d", &width, &height, &depth);
    return depth;
}

TEST_F(PanelOpening, APaletteOnlyOnAPaletteDisplayRealizedAgainWhenTheWindowIsToBeActive) {
    const bool paletteDisplay = screenDepth() <= 8;
    void* palette = nullptr;
    HPALETTE selected = nullptr;
    ASSERT_FALSE(runPanel({
        callWith([&](void* window) {
            PluginPanel* open = reinterpret_cast<PluginPanel*>(
                GetWindowLongPtrA(static_cast<HWND>(window), GWLP_USERDATA));
            palette = open->palette;
            // Sent directly, so the palette has been handled when the call returns and the context
            // can be asked which palette it holds.
            SendMessageA(static_cast<HWND>(window), WM_QUERYNEWPALETTE, 0, 0);
            selected = static_cast<HPALETTE>(GetCurrentObject(static_cast<HDC>(open->windowContext), OBJ_PAL));
        }),
        continueByKey(),
    }));
    // Compares two truth values, so a palette on a deeper display fails just as a missing one does
    // at 8 bits or fewer.
    EXPECT_EQ(palette != nullptr, paletteDisplay);
    if (paletteDisplay) {
        EXPECT_EQ(selected, palette);
        // GetObjectType returns 0 for a handle that no longer names an object.
        EXPECT_EQ(GetObjectType(palette), 0u) << "the palette is deleted at the close";
    }
    EXPECT_EQ(panel->palette, nullptr);
}

// A message the panel window gets before its creation message finds no
// panel in the window and is handled by default.
PluginPanel* gUntouched = nullptr;
// A hook procedure takes no argument of the caller's own, so the test and sendEarly share their
// state through these globals.
HHOOK gHook = nullptr;
bool gSent = false;
PanelMessage gEarlyMessage{};
intptr_t gEarlyResult = 0;

LRESULT CALLBACK sendEarly(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[64] = {};
        GetClassNameA(window, className, sizeof className);
        if (std::string(className) == kPanelWindowClass) {
            // At HCBT_CREATEWND the handle is already valid but the window has not yet had its
            // creation messages. SendMessageA on the same thread runs the window procedure before
            // returning, so all three messages are over when the copies are taken.
            SendMessageA(window, WM_CHAR, '`', 0);
            SendMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
            SendMessageA(window, kPanelMsgContinue, 0, 0);
            gSent = true;
            // Copied here because the messages of the normal run that follows may overwrite both
            // fields.
            gEarlyMessage = gUntouched->message;
            gEarlyResult = gUntouched->result;
        }
    }
    return CallNextHookEx(gHook, code, wParam, lParam);
}

TEST_F(PanelOpening, AMessageBeforeCreationNeverTouchesThePanel) {
    // Recognisable values: had an early message reached the panel, the copies would no longer read
    // 0x1234 and 7, 8, 9.
    panel->result = 0x1234;
    panel->message = PanelMessage{7, 8, 9};
    gUntouched = panel;
    gSent = false;
    gHook = SetWindowsHookExA(WH_CBT, sendEarly, nullptr, GetCurrentThreadId());
    ASSERT_NE(gHook, nullptr);
    bool failed = runPanel({
        callWith([&](void*) {
            // Unhooked as soon as the panel is open. If it never opens this step does not run, and
            // the check after runPanel removes the hook instead.
            UnhookWindowsHookEx(gHook);
            gHook = nullptr;
        }),
        continueByKey(),
    });
    if (gHook) UnhookWindowsHookEx(gHook);
    ASSERT_FALSE(failed);
    // Proves that the hook met a window of the panel's class; otherwise the copies would say
    // nothing.
    ASSERT_TRUE(gSent);
    EXPECT_EQ(gEarlyResult, 0x1234);
    EXPECT_EQ(gEarlyMessage.number, 7u);
    EXPECT_EQ(gEarlyMessage.wParam, 8u);
    EXPECT_EQ(gEarlyMessage.lParam, 9);
}

}  // namespace
}  // namespace grain_window_testing
