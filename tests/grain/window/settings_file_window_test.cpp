// The panel's L and S buttons in the open window, through the stand-in
// host's file requester, and input arriving while the panel closes.
#include "tests/grain/window/filter_window_fixture.h"
#include "tests/support/process_temp_path.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "grain/controls/control_list.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_radio.h"
#include "tests/grain/instance/filter_ghosting.h"

namespace grain_window_testing {
namespace {

using plughost::callWith;
using plughost::clickAt;
using plughost::typeText;

// The L and S buttons, 20 x 18 left of Cancel on the button row.
plughost::UserStep clickLoad() { return clickAt(260, 429); }
plughost::UserStep clickSave() { return clickAt(281, 429); }

using PanelFiles = FilterWindowTest;

TEST_F(PanelFiles, SaveThenLoadInTheOpenPanelBringsTheValuesAndTheGhostingBack) {
    const std::string path = testing_support::processTempPath("w4-panel-settings.prm").string();
    std::remove(path.c_str());
    host.chooseFile(path);
    struct Seen {
        int selection;
        std::string ghosting, shown;
        double value;
        uint8_t state4;
    } loaded{};
    plughost::WindowPicture picture;
    ASSERT_FALSE(runPanel({
        selectField(filter->redConst),
        typeText("7\r"),
        clickChoice(4),
        clickSave(),
        clickChoice(1),
        selectField(filter->redConst),
        typeText("9\r"),
        clickLoad(),
        plughost::captureInto(picture),
        callWith([&](void*) {
            loaded = {filter->apply->selection, grain_testing::ghosting(*filter), fieldText(filter->redConst),
                      filter->redConst->value, filter->apply->choiceButtons[4]->state};
        }),
        continueByKey(),
    }));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(loaded.selection, 4);
    EXPECT_EQ(loaded.ghosting, "GGGGGGGGGGGGG");
    EXPECT_EQ(loaded.value, 7.0);
    EXPECT_EQ(loaded.shown, "  7.00");
    EXPECT_EQ(loaded.state4, kButtonOn);
    // Drawn so at once: choice 4 amber, choice 1 grey, SCALE's field on the read-only ground.
    ASSERT_EQ(picture.width, 363);
    EXPECT_EQ(picture.at(288, 50 + 18 * 4 + 4), 0xC6B273u);
    EXPECT_EQ(picture.at(288, 50 + 18 + 4), 0x949494u);
    EXPECT_EQ(picture.at(filter->scale->common.x + 70, filter->scale->common.y + 2), 0x626262u);
    std::remove(path.c_str());
}

// A file whose SCALE is animated (ANIMATE LINEAR) makes the open panel's
// SCALE read-only as soon as it is loaded.
TEST_F(PanelFiles, ANumberLoadedAnimatedIsDimmedAtOnceAndRefusesTyping) {
    const std::string path = testing_support::processTempPath("w4-panel-animated.prm").string();
    host.chooseFile(path);
    PanelNumber* scale = filter->scale;
    auto ground = [scale](const plughost::WindowPicture& p) { return p.at(scale->common.x + 70, scale->common.y + 2); };
    plughost::WindowPicture before, after;
    ASSERT_FALSE(runPanel({
        callWith([scale](void*) { scale->animationMode = kAnimateLinear; }), clickSave(), callWith([scale](void*) {
            scale->animationMode = kAnimateFixed;
            updateControl(&scale->common, kUpdateEverything);
        }),
        plughost::captureInto(before), clickLoad(), plughost::captureInto(after),
        callWith([scale](void*) { dragAcross(scale, {400}); }), selectField(scale), typeText("7\r"),
        continueByKey(),  // a read-only field still passes the backquote on
    }));
    EXPECT_EQ(scale->animationMode, kAnimateLinear);
    ASSERT_EQ(before.width, 363);
    ASSERT_EQ(after.width, 363);
    EXPECT_EQ(ground(before), 0x4C4C4Cu);
    EXPECT_EQ(ground(after), 0x626262u);
    EXPECT_EQ(scale->value, 2.0);
    std::remove(path.c_str());
}

TEST_F(PanelFiles, ACancelledFileRequestLeavesTheOpenPanelAsItWas) {
    host.chooseFile("");  // the user cancels
    std::string shown;
    ASSERT_FALSE(runPanel({
        selectField(filter->redConst),
        typeText("7\r"),
        clickSave(),
        clickLoad(),
        callWith([&](void*) { shown = fieldText(filter->redConst); }),
        continueByKey(),
    }));
    EXPECT_EQ(filter->redConst->value, 7.0);
    EXPECT_EQ(shown, "  7.00");
    EXPECT_EQ(filter->apply->selection, 1);
}

TEST_F(PanelFiles, InputArrivingWhileThePanelClosesChangesNothing) {
    ASSERT_FALSE(runPanel({
        selectField(filter->redConst),
        callWith([&](void* window) {
            HWND panel = static_cast<HWND>(window);
            HWND field = fieldOf(filter->redConst);
            HWND drag = dragButtonOf(filter->redConst);
            SetWindowTextA(field, "77");
            SendMessageA(field, EM_SETMODIFY, TRUE, 0);  // as typing leaves it
            SendMessageA(field, WM_CHAR, '`', 1);        // Continue: the quit message is queued
            PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(295, 131));
            PostMessageA(field, WM_CHAR, '5', 1);
            PostMessageA(field, WM_CHAR, '\r', 1);
            PostMessageA(panel, WM_COMMAND, filter->redConst->editing.fieldId, 0x04000000);
            PostMessageA(drag, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            PostMessageA(panel, kPanelMsgChanged, 0, 0);
        }),
    }));
    // What was left in the queue goes to windows that are gone.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(filter->apply->selection, 1);
    EXPECT_EQ(filter->redConst->value, 77.0) << "the text in the field when the panel closed";
    CURSORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetCursorInfo(&info));
    EXPECT_TRUE(info.flags & CURSOR_SHOWING);
}

}  // namespace
}  // namespace grain_window_testing
