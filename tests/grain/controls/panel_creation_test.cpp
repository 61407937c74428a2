// A new panel's record: header, layout fields and cleared window state.
#include "tests/grain/controls/control_fixture.h"

#include <cstring>

#include "grain/kinds/panel_number.h"

using namespace control_testing;

namespace {

class PanelCreation : public PanelTest {};

}  // namespace

TEST_F(PanelCreation, OneButtonPanelDefaults) {
    int instance = 0;
    // A second panel beside the fixture's. The test destroys it itself, or TearDown would find its
    // blocks still out.
    PluginPanel* made = CreatePanel("About", &instance, 324, 275);
    ASSERT_NE(made, nullptr);
    const PanelControl* header = panelHeader(made);
    EXPECT_EQ(header->kind, kKindPanel);
    // The panel heads its own list and is its own owner, while the records linked later name this
    // same header as theirs.
    EXPECT_EQ(header->owner, header);
    EXPECT_EQ(header->next, nullptr);
    EXPECT_EQ(header->owned, 1);
    EXPECT_EQ(header->saved, 0);
    EXPECT_EQ(header->laidOut + header->shown, 0);
    EXPECT_EQ(header->left, -1);
    // A panel has no save or copy slot of its own, so code that calls these slots must allow for
    // null. Copying panels goes through copyPanel, which pairs the records behind the header.
    EXPECT_EQ(header->operations.save, nullptr);
    EXPECT_EQ(header->operations.copy, nullptr);
    EXPECT_NE(header->operations.destroy, nullptr);
    EXPECT_EQ(made->common.x, 1);
    EXPECT_EQ(made->common.y, 2);
    EXPECT_EQ(made->common.tabGroup, 0);
    EXPECT_EQ(made->common.ghosted, 0);

    EXPECT_STREQ(made->title, "About");
    EXPECT_STREQ(made->pluginName, "About");
    EXPECT_STREQ(made->continueCaption, "Continue");
    EXPECT_STREQ(made->cancelCaption, "Cancel");
    EXPECT_STREQ(made->displayName, "?");
    EXPECT_EQ(made->dataVersion, 1.0f);
    EXPECT_EQ(made->continueWidth, 100);
    EXPECT_EQ(made->cancelWidth, 55);
    // Only the address is kept and compared; the panel is handed the caller's pointer back
    // unchanged.
    EXPECT_EQ(made->instance, &instance);
    EXPECT_EQ(made->titleImage, nullptr);
    EXPECT_EQ(made->backgroundImage, nullptr);
    EXPECT_EQ(made->aboutImage, nullptr);
    EXPECT_EQ(made->create, nullptr);
    EXPECT_EQ(made->width, 324);
    EXPECT_EQ(made->height, 275);
    EXPECT_EQ(made->showTitleText, 1);
    EXPECT_EQ(made->titleBand, 1);
    EXPECT_EQ(made->showLoadSave, 1);
    EXPECT_EQ(made->showBottomSeparator, 1);
    EXPECT_EQ(made->showTopSeparator, 1);
    EXPECT_EQ(made->aboutArea.left, 2);
    EXPECT_EQ(made->aboutArea.top, 2);
    EXPECT_EQ(made->aboutArea.right, 50);
    EXPECT_EQ(made->aboutArea.bottom, 20);
    EXPECT_EQ(made->aboutClick, 1);
    EXPECT_EQ(made->layout, kLayoutOneButton);
    EXPECT_EQ(made->backupInstance, nullptr);

    // Comparing the whole struct with an empty one checks every element reference at once,
    // including members added to it later.
    PanelElements none{};
    EXPECT_EQ(std::memcmp(&made->elements, &none, sizeof none), 0);
    EXPECT_EQ(made->firstPaintPending, 1);
    EXPECT_EQ(made->running, 0);
    EXPECT_EQ(made->nextChildId, 0);
    EXPECT_EQ(made->window, nullptr);
    EXPECT_EQ(made->windowContext, nullptr);
    EXPECT_EQ(made->font, nullptr);
    EXPECT_EQ(made->paint.context, nullptr);
    EXPECT_EQ(made->colours, nullptr);
    EXPECT_EQ(made->palette, nullptr);
    destroyPanel(made);
}

TEST_F(PanelCreation, TwoButtonPanelDiffersOnlyInLayout) {
    PluginPanel* made = CreateTwoButtonPanel("S", nullptr, 363, 443);
    ASSERT_NE(made, nullptr);
    // The layout code is what sets this creator apart; the checks below cover the title, the load
    // and save setting and the size, which are filled as CreatePanel fills them.
    EXPECT_EQ(made->layout, kLayoutTwoButton);
    EXPECT_STREQ(made->title, "S");
    EXPECT_STREQ(made->pluginName, "S");
    EXPECT_EQ(made->showLoadSave, 1);
    EXPECT_EQ(made->width, 363);
    EXPECT_EQ(made->height, 443);
    destroyPanel(made);
}

TEST_F(PanelCreation, LongTitlesAreCutToTheirFields) {
    std::string title(300, 'T');
    PluginPanel* made = CreatePanel(title.c_str(), nullptr, 1, 1);
    ASSERT_NE(made, nullptr);
    // One title of 300 characters feeds three fields with two limits: kPanelTextSize for the title
    // and plug-in name, kControlNameSize for the record's name. strlen also depends on each field
    // being terminated.
    EXPECT_EQ(std::strlen(made->title), kPanelTextSize - 1);
    EXPECT_EQ(std::strlen(made->pluginName), kPanelTextSize - 1);
    EXPECT_EQ(std::strlen(panelHeader(made)->name), kControlNameSize - 1);
    destroyPanel(made);
}

TEST_F(PanelCreation, AnEmptyPanelCopiesAndSetsTimeWithoutEffect) {
    PluginPanel* other = CreatePanel("Other", nullptr, 1, 1);
    // Two empty lists have equal length and so no mismatch, hence 0.
    EXPECT_EQ(copyPanel(panel, other), 0);
    setPanelTime(panel, 3.0);
    EXPECT_EQ(panelHeader(panel)->next, nullptr);
    destroyPanel(other);
}

TEST_F(PanelCreation, CloseDestroysTheStandardElementsAndHides) {
    // Static because the hook is a plain function pointer: its lambda can't capture, but may use a
    // static. It is set to 0 by hand since it outlives a single run of the test.
    static int hides;
    hides = 0;
    panel->common.onHide = [](ControlCommon*) { ++hides; };
    // Both elements are unowned records in the panel's list, held through the panel's element
    // references as a probe holds its auxiliary.
    panel->elements.frame = commonOf(createAuxiliaryProbe(panel, "Panel_inset", &log));
    panel->elements.continueButton = commonOf(createAuxiliaryProbe(panel, "P_C", &log));
    createNumber("KEPT", 0, 0, panel);
    PanelControl* header = panelHeader(panel);
    // Set by hand so that the clearing done by close can be seen; no window is opened here.
    header->laidOut = header->shown = 1;
    header->operations.close(header);
    EXPECT_EQ(hides, 1);
    // The continue button goes before the frame, although the frame was created first.
    EXPECT_EQ(log, (std::vector<std::string>{"destroy P_C", "destroy Panel_inset"}));
    // Close removes the standard elements only. Owned controls stay in the list until the panel is
    // destroyed, which TearDown does here.
    EXPECT_EQ(listNames(panel), (std::vector<std::string>{"KEPT"}));
    EXPECT_EQ(panel->elements.frame, nullptr);
    EXPECT_EQ(header->laidOut + header->shown, 0);
}

TEST_F(PanelCreation, ResetClearsTheWindowStateAndAsksForTheFirstPaint) {
    int backup = 0;
    panel->backupInstance = &backup;
    // Any address that is not null will do, since reset is expected to drop the reference and not
    // to use it.
    panel->window = &backup;
    panel->running = 1;
    panel->nextChildId = 9;
    panel->firstPaintPending = 0;
    // This points at the panel's own common part, so a reset that destroyed its elements, as close
    // does, would destroy the panel itself.
    panel->elements.loadButton = &panel->common;  // only the reference is cleared
    PanelControl* header = panelHeader(panel);
    header->operations.reset(header);
    EXPECT_EQ(panel->backupInstance, nullptr);
    EXPECT_EQ(panel->window, nullptr);
    EXPECT_EQ(panel->running, 0);
    EXPECT_EQ(panel->nextChildId, 0);
    EXPECT_EQ(panel->firstPaintPending, 1);
    EXPECT_EQ(panel->elements.loadButton, nullptr);
}
