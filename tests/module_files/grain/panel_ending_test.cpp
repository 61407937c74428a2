// The filter panel through the module file: an edit made while the panel is
// open stays after Continue (by its button, the backquote key or
// PanelMsgContinue) and is undone by Cancel; the about panel comes and goes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plughost/filter/filter_settings.h"
#include "plughost/scripted_user/scripted_user.h"
#include "tests/support/filter_module.h"
#include "tests/support/thread_windows.h"

namespace {

using plughost::callWith;

// Opens the filter panel through the module's interface activation and lets scripted steps edit
// and close it from inside its modal loop. openAndEnd types the edit, plays the ending it is given
// and returns once the panel has closed. The tests then compare the instance's saved values, the
// windows left behind and whether the host's window accepts input again. One module instance
// serves a whole test, so an edit kept by one opening is still there at the next.
constexpr UINT kPanelMsgContinue = 0x8856;

// Reads the instance's value through the handler rather than the text in the panel's field.
std::string savedValue(const testing_support::FilterModule& module, const std::string& name) {
    for (const plughost::FilterControl& control : plughost::savedControls(module.handler, module.instance))
        if (control.name == name) return control.value;
    return "(missing)";
}

// The lambda copies its values because the step runs long after this function has returned.
// Posting only queues the message, and the panel's own loop handles it later.
plughost::UserStep post(UINT message, WPARAM wParam, LPARAM lParam) {
    return callWith([=](void* window) { PostMessageA(static_cast<HWND>(window), message, wParam, lParam); });
}

struct Ending {
    const char* name;
    std::vector<plughost::UserStep> steps;
    bool keeps;
};

class FilterPanelEnding : public ::testing::Test {
protected:
    // Opens the panel; the user types a new SCALE into its field, which has
    // the focus with its text selected, then ends as told.
    int openAndEnd(const std::vector<plughost::UserStep>& ending) {
        // The guard against a panel left open goes in after the ending, since the steps run in
        // order.
        std::vector<plughost::UserStep> steps{plughost::typeText("2.5")};
        steps.insert(steps.end(), ending.begin(), ending.end());
        plughost::closeIfLeftOpen(steps,
                                  [] { ADD_FAILURE() << "the panel was still open after the user's last step"; });
        // The user must exist before the activation, which does not return until the panel is
        // closed.
        plughost::ScriptedUser user(std::move(steps));
        ActivateFunc activate = module.file.findServer("ImageFilterInterface", "Speckora");
        // A missing server gives -1, which fails the callers' check for 0 instead of calling a
        // null pointer.
        return activate ? activate(2, plughost::hostGlobalLookup, module.instance, nullptr) : -1;
    }

    testing_support::FilterModule module;
};

TEST_F(FilterPanelEnding, ContinueKeepsTheEditCancelUndoesIt) {
    const LPARAM atContinue = MAKELPARAM(plughost::kFilterContinueX, plughost::kFilterContinueY);
    const Ending endings[] = {
        {"Continue clicked", {plughost::pressContinue()}, true},
        {"Cancel clicked", {plughost::pressCancel()}, false},
        {"backquote typed", {plughost::typeText("`")}, true},
        {"PanelMsgContinue", {post(kPanelMsgContinue, 0, 0)}, true},
        {"Continue clicked and backquote typed in one burst",
         {callWith([=](void* window) {
             HWND w = static_cast<HWND>(window);
             // All three messages are queued before the panel handles the first, so the backquote
             // can arrive when the click has already ended it. The two together must still act as
             // one ending.
             PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, atContinue);
             PostMessageA(w, WM_LBUTTONUP, 0, atContinue);
             PostMessageA(w, WM_CHAR, '`', 1);
         })},
         true},
    };
    for (const Ending& ending : endings) {
        // Continue leaves the typed 2.5 in the shared instance. Without this reset the next ending
        // that keeps its edit would compare 2.5 with 2.5 and see no change.
        ASSERT_TRUE(module.set({"SCALE=1.5"}));
        const std::string before = savedValue(module, "SCALE");
        ASSERT_EQ(openAndEnd(ending.steps), 0) << ending.name;
        const std::string after = savedValue(module, "SCALE");
        if (ending.keeps) {
            EXPECT_NE(after, before) << ending.name;
        } else {
            EXPECT_EQ(after, before) << ending.name;
        }
        EXPECT_EQ(plughost::openPanelWindow(), nullptr) << ending.name;
        EXPECT_TRUE(IsWindowEnabled(static_cast<HWND>(module.host.mainWindow.handle()))) << ending.name;
    }
}

// Back in the filter panel the host's window stays disabled: the filter
// panel is still modal over it.
TEST_F(FilterPanelEnding, TheAboutPanelsContinueReturnsToTheFilterPanel) {
    int aboutWidth = 0;
    bool backInFilterPanel = false;
    // The three results start at values that fail the checks below, so a step that never ran can't
    // pass unnoticed.
    bool hostEnabled = true;
    const HWND host = static_cast<HWND>(module.host.mainWindow.handle());
    ASSERT_EQ(openAndEnd({
                  plughost::clickAt(2, 2),
                  callWith([&](void* window) {
                      RECT area{};
                      GetWindowRect(static_cast<HWND>(window), &area);
                      aboutWidth = area.right - area.left;
                  }),
                  plughost::clickAt(plughost::kAboutContinueX, plughost::kAboutContinueY),
                  callWith([&](void* window) {
                      RECT area{};
                      GetWindowRect(static_cast<HWND>(window), &area);
                      // The width tells the two panels apart: 363 for the filter panel, 324 for
                      // the about panel.
                      backInFilterPanel = area.right - area.left == 363;
                      hostEnabled = IsWindowEnabled(host);
                  }),
                  plughost::pressContinue(),
              }),
              0);
    EXPECT_EQ(aboutWidth, 324);
    EXPECT_TRUE(backInFilterPanel);
    EXPECT_FALSE(hostEnabled);
    EXPECT_TRUE(IsWindowEnabled(host));
}

using testing_support::threadWindows;
using testing_support::WindowCount;

TEST_F(FilterPanelEnding, TwentyOpeningsLeaveNoWindowOrDisabledWindowBehind) {
    // The host's own window is there as well, so the counts are compared with those before the
    // first opening, not with 0.
    const WindowCount before = threadWindows();
    for (int opening = 0; opening < 20; ++opening) {
        // Odd openings are cancelled and even ones visit the about panel before Continue, ten of
        // each.
        const std::vector<plughost::UserStep> ending =
            opening % 2
                ? std::vector<plughost::UserStep>{plughost::pressCancel()}
                : std::vector<plughost::UserStep>{
                      plughost::clickAt(2, 2), plughost::clickAt(plughost::kAboutContinueX, plughost::kAboutContinueY),
                      plughost::pressContinue()};
        ASSERT_EQ(openAndEnd(ending), 0) << "opening " << opening;
    }
    const WindowCount after = threadWindows();
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.disabled, before.disabled);
}

}  // namespace
