// Ending a panel: Continue keeps the edits, Cancel brings back the values
// saved when the window appeared; the backquote key and PanelMsgContinue act
// as Continue; the about panel opens from the about area and returns.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/elements/panel_ending.h"
#include "grain/window/panel/panel_window.h"
#include "tests/grain/window/panel_window_fixture.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/thread_windows.h"

namespace grain_window_testing {
namespace {

using plughost::callWith;
using plughost::clickAt;
using plughost::typeText;

// Reads the panel back from the window's user data, so it gives null for a window that has none
// stored there. The parameter is a plain pointer because the steps are handed their window that
// way.
PluginPanel* panelIn(void* window) {
    return reinterpret_cast<PluginPanel*>(GetWindowLongPtrA(static_cast<HWND>(window), GWLP_USERDATA));
}

using PanelEnding = PanelWindowTest;

TEST_F(PanelEnding, ContinueKeepsTheEditsAndCancelRestoresTheValuesAtOpening) {
    struct Case {
        const char* name;
        std::vector<plughost::UserStep> ending;
        int value;  // the instance's value afterwards
    };
    // The message is posted, so it arrives through the queue of the modal loop. The values are
    // captured by copy because the step runs after this lambda has returned.
    auto post = [](UINT message, WPARAM wParam) {
        return callWith([=](void* window) { PostMessageA(static_cast<HWND>(window), message, wParam, 0); });
    };
    auto call = [](int (*press)(PluginPanel*)) { return callWith([=](void* window) { press(panelIn(window)); }); };
    const Case cases[] = {
        {"Continue", {call(PressContinue)}, 7},
        {"Cancel", {call(PressCancel)}, 3},
        {"the backquote typed", {typeText("`")}, 7},
        {"PanelMsgContinue", {post(kPanelMsgContinue, 0)}, 7},
        {"Continue twice in one burst",
         {callWith([](void* window) {
             PressContinue(panelIn(window));
             PressContinue(panelIn(window));
         })},
         7},
    };
    for (const Case& c : cases) {
        // The instance is shared by all cases. Without this, Cancel would start from the 7 that
        // the Continue case left and back up 7 in place of 3.
        instance.value = 3;
        // The backup has to come before the edit: it then holds 3, which is what Cancel brings
        // back. In the other order it would hold 7 and both endings would look alike.
        std::vector<plughost::UserStep> steps{
            callWith([&](void*) { makeBackup(); }),        // as the layout makes it
            callWith([&](void*) { instance.value = 7; }),  // the user's edit
        };
        steps.insert(steps.end(), c.ending.begin(), c.ending.end());
        ASSERT_FALSE(runPanel(steps)) << c.name;
        EXPECT_EQ(instance.value, c.value) << c.name;
        EXPECT_EQ(panel->backupInstance, nullptr) << c.name;
        EXPECT_EQ(instanceCounts().alive, 0) << c.name << ": the backup outlived the panel";
        EXPECT_EQ(plughost::openPanelWindow(), nullptr) << c.name;
    }
}

TEST_F(PanelEnding, ASecondContinueFindsNoBackupAndOnlyPostsAnotherQuit) {
    int quitsQueued = 0;
    ASSERT_FALSE(runPanel({
        callWith([&](void*) { makeBackup(); }),
        callWith([&](void* window) {
            PluginPanel* open = panelIn(window);
            PressContinue(open);
            EXPECT_EQ(open->backupInstance, nullptr);
            EXPECT_EQ(instanceCounts().alive, 0);
            PressContinue(open);
            // Taking the quits off the queue is what counts them; each press has posted one to
            // this window.
            MSG message;
            while (PeekMessageA(&message, static_cast<HWND>(window), WM_QUIT, WM_QUIT, PM_REMOVE)) ++quitsQueued;
            // The loop above removed both quits, so one is put back; otherwise the modal loop
            // would have nothing to end it.
            PostMessageA(static_cast<HWND>(window), WM_QUIT, 0, 0);
        }),
    }));
    EXPECT_EQ(quitsQueued, 2);
    EXPECT_EQ(instanceCounts().copies, 1) << "only the backup's own copy; nothing restored";
}

// Whether the innermost panel window, at the step after the click, is the about panel.
struct AboutProbe {
    bool opened = false;
    int width = 0, height = 0;
};

// The probe is captured by reference and must outlive the run. Steps run in order, so the size is
// taken after the click has had its effect and before the backquote closes whichever panel is in
// front.
std::vector<plughost::UserStep> clickAndProbe(int x, int y, AboutProbe& probe) {
    return {
        clickAt(x, y), callWith([&probe](void* window) {
            RECT area{};
            GetWindowRect(static_cast<HWND>(window), &area);
            probe.width = area.right - area.left;
            probe.height = area.bottom - area.top;
            probe.opened = probe.width == 324;
        }),
        typeText("`"),  // closes the about panel if open, else the panel itself
    };
}

TEST_F(PanelEnding, TheAboutPanelOpensOnAClickInTheAboutAreaOnly) {
    struct Case {
        int x, y;
        bool opens;
    };
    // The first two points are opposite corners of the area, x 2 to 361 and y 2 to 31 inclusive.
    // The four that open nothing each lie one pixel beyond one edge, and the last is well inside.
    const Case cases[] = {{2, 2, true},  {361, 31, true},  {1, 2, false},  {362, 31, false},
                          {2, 1, false}, {361, 32, false}, {180, 15, true}};
    for (const Case& c : cases) {
        AboutProbe probe;
        std::vector<plughost::UserStep> steps = clickAndProbe(c.x, c.y, probe);
        // Two backquotes are needed when the about panel opened: the probe's own closes that one,
        // this one the filter panel.
        if (c.opens) steps.push_back(typeText("`"));  // back in the filter panel
        ASSERT_FALSE(runPanel(steps)) << c.x << ", " << c.y;
        EXPECT_EQ(probe.opened, c.opens) << c.x << ", " << c.y;
        // Without an about panel the probe holds the filter panel's height, so there is nothing to
        // compare.
        if (c.opens) {
            EXPECT_EQ(probe.height, 275);
        }
        EXPECT_EQ(plughost::openPanelWindow(), nullptr);
    }
}

TEST_F(PanelEnding, AGhostedPanelOrOneWithoutAboutClickOpensNoAboutPanel) {
    struct Case {
        const char* name;
        int16_t ghosted, aboutClick;
    };
    // Each case blocks the click by one field alone, and sets both so that nothing carries over
    // from the case before. The point 2, 2 opens the about panel otherwise.
    for (const Case& c : {Case{"ghosted", 1, 1}, Case{"no about click", 0, 0}}) {
        panel->common.ghosted = c.ghosted;
        panel->aboutClick = c.aboutClick;
        AboutProbe probe;
        ASSERT_FALSE(runPanel(clickAndProbe(2, 2, probe))) << c.name;
        EXPECT_FALSE(probe.opened) << c.name;
    }
}

TEST_F(PanelEnding, TheAboutPanelReturnsToThePanelDisabledMeanwhileAndIsFreed) {
    // Starts true so that the check fails if the step that reads it never runs.
    bool panelEnabledUnderAbout = true;
    HWND filterWindow = nullptr;
    long blocksBefore = failing_allocation::liveBlocks();
    ASSERT_FALSE(runPanel({
        callWith([&](void* window) { filterWindow = static_cast<HWND>(window); }),
        clickAt(2, 2),
        callWith([&](void*) { panelEnabledUnderAbout = IsWindowEnabled(filterWindow); }),
        typeText("`"),
        callWith([&](void* window) {
            EXPECT_EQ(window, filterWindow) << "back in the filter panel";
            EXPECT_TRUE(IsWindowEnabled(filterWindow));
        }),
        typeText("`"),
    }));
    EXPECT_FALSE(panelEnabledUnderAbout);
    EXPECT_EQ(failing_allocation::liveBlocks(), blocksBefore) << "the about panel's records were freed";
}

using testing_support::threadWindows;
using testing_support::WindowCount;

// Wine counts no GDI objects per process (GetGuiResources answers 0), so every
// object an opening made is asked after the close whether it still exists.
TEST_F(PanelEnding, TwentyOpeningsLeaveNoGdiObjectWindowOrDisabledWindowBehind) {
    const WindowCount before = threadWindows();
    std::vector<HGDIOBJ> made;
    for (int opening = 0; opening < 20; ++opening) {
        ASSERT_FALSE(runPanel({
            callWith([&](void* window) {
                PluginPanel* open = panelIn(window);
                made.push_back(static_cast<HFONT>(open->font));
                made.insert(made.end(), open->colours->pens.begin(), open->colours->pens.end());
                made.insert(made.end(), open->colours->brushes.begin(), open->colours->brushes.end());
            }),
            clickAt(2, 2),  // the about panel too
            typeText("`"),
            typeText("`"),
        }));
    }
    const WindowCount after = threadWindows();
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.disabled, before.disabled);
    for (HGDIOBJ object : made) {
        // Stock objects belong to the system and outlive the panel, so they would be reported as
        // left behind if one of them stands in the list.
        if (object == GetStockObject(SYSTEM_FONT) || object == GetStockObject(BLACK_PEN) ||
            object == GetStockObject(BLACK_BRUSH)) {
            continue;
        }
        // GetObjectType answers 0 for a handle that no longer names an object. A handle value
        // reused by a later opening is listed twice, and both entries must be dead by now.
        EXPECT_EQ(GetObjectType(object), 0u) << "an object of an opening is still alive";
    }
}

}  // namespace
}  // namespace grain_window_testing
