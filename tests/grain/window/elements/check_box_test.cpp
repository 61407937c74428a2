// The filter's check boxes in the panel: their side labels, toggling by the
// box and by the label, ghosting, and CLIP's re-ghosting of the levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grain/controls/control_list.h"
#include "grain/instance/enabling_rules.h"
#include "grain/instance/grain_filter.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/controls/panel_creation.h"
#include "grain/window/elements/panel_text.h"
#include "grain/window/panel/window_slots_attach.h"
#include "tests/grain/window/filter_panel.h"
#include "tests/grain/window/panel_canvas.h"

using window_testing::FilterPanel;
using window_testing::PanelCanvas;
using Rows = Picture;

namespace {

// Runs the filter's real panel on a canvas, already laid out and painted when a test begins. The
// legend gives each face, edge and text colour its own character, so a picture shows at once
// whether a box is on, off or ghosted.
class CheckBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.legend = {
            {'#', {49, 49, 49}},    {'o', {148, 148, 148}}, {'L', {214, 214, 214}}, {'d', {98, 98, 98}},
            {'A', {198, 178, 115}}, {'a', {247, 227, 115}}, {'D', {148, 130, 115}}, {'k', {0, 0, 0}},
            {'g', {79, 79, 79}},    {'G', {115, 115, 115}}, {'h', {137, 137, 137}}, {'M', {132, 125, 104}},
            {'m', {148, 142, 104}}, {'n', {115, 109, 104}}, {'e', {110, 110, 110}}, {'E', {76, 76, 76}},
        };
        canvas.layOut();
        canvas.paint();
    }
    GrainFilter& f() { return *filter.filter; }
    // The side label is stored as a general control. Going through its header lets the kind be
    // checked before it is used as text; a wrong kind shows as null in the test's first assertion.
    PanelText* labelOf(PanelButton* box) { return asKind<PanelText>(headerOf(box->sideLabel), kKindText); }
    // Rows 185 to 196 through the middle of ANIMATE's face (284, 181).
    Rows animateFace() { return canvas.rows(185, 196, 284, 305); }

    // Declared before the canvas because the canvas is built from its panel. Members are destroyed
    // in reverse, so the canvas also goes first.
    FilterPanel filter;
    PanelCanvas canvas{filter.panel()};
};

// The faces through ANIMATE's check mark, rows 185 to 196, x 284 to 305.
const Rows kAmberWithMark{
    "#aaAAAAAAAAAAAAAAAADD#", "#aaAAAAAAAAAAAAAAAADD#", "#aaAAAAAAAAAAAAkAAADD#", "#aaAAAAAAAAAAAkkAAADD#",
    "#aaAAAAAAAAAAkkAAAADD#", "#aaAAkkAAAAAkkAAAAADD#", "#aaAAAkkAAAkkAAAAAADD#", "#aaAAAAkkAkkAAAAAAADD#",
    "#aaAAAAAkkkAAAAAAAADD#", "#aaAAAAAAkAAAAAAAAADD#", "#aaaAAAAAAAAAAAAAADDD#", "?#aDDDDDDDDDDDDDDDDD#?",
};
// The off state: light edge left, dark edge right and no mark. The '?' in the corners of the last
// row are pixels outside the rounded outline, whose colour is not in the legend.
const Rows kGrey{
    "#LLoooooooooooooooodd#", "#LLoooooooooooooooodd#", "#LLoooooooooooooooodd#", "#LLoooooooooooooooodd#",
    "#LLoooooooooooooooodd#", "#LLoooooooooooooooodd#", "#LLoooooooooooooooodd#", "#LLoooooooooooooooodd#",
    "#LLoooooooooooooooodd#", "#LLoooooooooooooooodd#", "#LLLooooooooooooooddd#", "?#Lddddddddddddddddd#?",
};

// Ghosted: the dimmed amber face, the mark twice in the ghosted greys.
const Rows kGhostedAmberWithMark{
    "gmmMMMMMMMMMMMMMMMMnng", "gmmMMMMMMMMMMMgMMMMnng", "gmmMMMMMMMMMMggeMMMnng", "gmmMMMMMMMMMggeeMMMnng",
    "gmmMggMMMMMggeeMMMMnng", "gmmMMggMMMggeeMMMMMnng", "gmmMMMggMggeeMMMMMMnng", "gmmMMMMgggeeMMMMMMMnng",
    "gmmMMMMMgeeMMMMMMMMnng", "gmmMMMMMMeMMMMMMMMMnng", "gmmmMMMMMMMMMMMMMMnnng", "?gmnnnnnnnnnnnnnnnnng?",
};

TEST_F(CheckBoxes, TheSideLabelSitsLeftOfTheBoxAndTakesClicks) {
    PanelButton* box = f().animate;
    PanelText* label = labelOf(box);
    ASSERT_NE(label, nullptr);
    const PanelControl* labelHeader = headerOf(&label->common);
    EXPECT_STREQ(labelHeader->name, "ANIMATE_label");
    EXPECT_STREQ(label->text, "Change Grain Every Frame");
    EXPECT_EQ(labelHeader->owned + labelHeader->saved, 0);
    // Right-aligned on x 279, its last column; centred on row 190.
    EXPECT_EQ(label->common.x, 279);
    EXPECT_EQ(label->common.y, 190);
    // right is one past the last column, so a label ending on 279 has 280 here.
    EXPECT_EQ(labelHeader->right, 280);
    EXPECT_EQ(label->horizontal, kAlignEnd);
    EXPECT_EQ(label->vertical, kAlignCentre);
    // The click area holds the label and the face.
    const ClickArea& area = box->clickArea;
    EXPECT_EQ(area.left, labelHeader->left);
    EXPECT_EQ(area.top, 181);
    EXPECT_EQ(area.left + area.width, 306);
    EXPECT_EQ(area.top + area.height, 199);
    EXPECT_EQ(animateFace(), kAmberWithMark);
}

TEST_F(CheckBoxes, ClicksOnTheBoxAndTheLabelToggleIt) {
    const int labelX = headerOf(f().animate->sideLabel)->left + 1;
    // The steps build on each other, starting from a box that is on: each state is the result of
    // all the clicks so far. A miss returns 0 and leaves the state as the step before set it.
    // Column 306 still hits although it lies one past the face, while 307 does not.
    struct Step {
        const char* where;
        int x, y;
        uint8_t state;  // after the click
        int result;
    } const steps[] = {
        {"the box", 295, 190, 0, kEventChanged},
        {"the label", labelX, 190, kButtonOn, kEventChanged},
        {"one pixel right of the face", 306, 190, 0, kEventChanged},
        {"two pixels right of the face", 307, 190, 0, 0},
        {"one row under the face", 295, 200, 0, 0},
        {"the face's bottom row", 295, 198, kButtonOn, kEventChanged},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(canvas.click(step.x, step.y), step.result) << step.where;
        EXPECT_EQ(f().animate->state, step.state) << step.where;
        EXPECT_EQ(animateFace(), step.state == kButtonOn ? kAmberWithMark : kGrey) << step.where;
    }
}

TEST_F(CheckBoxes, AGhostedBoxIgnoresClicksAndShowsGhosted) {
    f().apply->selection = kApplyDisabled;
    // The selection is written directly, not clicked, so no change callback runs and the rules
    // have to be applied by hand.
    applyEnablingRules(f());
    ASSERT_NE(f().animate->common.ghosted, 0);
    EXPECT_EQ(canvas.click(295, 190), 0);
    EXPECT_EQ(f().animate->state, kButtonOn);
    EXPECT_EQ(animateFace(), kGhostedAmberWithMark);
    // The label is engraved: its two greys, no black.
    const PanelControl* label = headerOf(f().animate->sideLabel);
    // The rows are joined so that one search covers the whole label. Its right and bottom are one
    // past the end, hence the - 1 on both.
    std::string pixels;
    for (const std::string& row : canvas.rows(label->top, label->bottom - 1, label->left, label->right - 1))
        pixels += row;
    EXPECT_NE(pixels.find('e'), std::string::npos);
    EXPECT_NE(pixels.find('E'), std::string::npos);
    EXPECT_EQ(pixels.find('k'), std::string::npos);
}

// CLIP's change callback ghosts and unghosts the clipping levels; its result
// (0) is the click's.
TEST_F(CheckBoxes, ClipReghostsTheClippingLevels) {
    ASSERT_NE(f().clipLevel->common.ghosted, 0);
    // The point lies 11 columns and 9 rows into CLIP's face, the same offset as (295, 190) has in
    // ANIMATE's. The result is 0 although the box changes, so here the state, not the result,
    // shows that the click arrived.
    EXPECT_EQ(canvas.click(228 + 11, 322 + 9), 0);
    EXPECT_EQ(f().clip->state, kButtonOn);
    EXPECT_EQ(f().clipLevel->common.ghosted, 0);
    EXPECT_EQ(f().clipSoft->common.ghosted, 0);
    EXPECT_EQ(canvas.click(228 + 11, 322 + 9), 0);
    EXPECT_EQ(f().clip->state, 0);
    EXPECT_NE(f().clipLevel->common.ghosted, 0);
    EXPECT_NE(f().clipSoft->common.ghosted, 0);
    // ANIMATE is still on, so CLIP's callback has not disturbed an unrelated box.
    EXPECT_EQ(f().animate->state, kButtonOn);
}

}  // namespace

namespace {

// Hands back the number stored in the button, so each case can choose its callback's result
// without a function of its own.
int answerWith(ControlCommon* button) { return button->userValue; }

// What a click on a push button reports: its click callback's result, cut
// to 16 bits, or without a callback 1 when the button toggles, else 0.
TEST(ButtonClickResults, TheCallbacksSixteenBitResultOrTheToggle) {
    PluginPanel* panel = CreatePanel("T", nullptr, 200, 100);
    ASSERT_NE(panel, nullptr);
    {
        // The inner block ends the canvas before the panel it was made for is destroyed.
        PanelCanvas canvas(panel);
        struct Case {
            const char* what;
            // Signed, as a button may begin left of the window: one at -10 with width 30 covers
            // columns -10 to 19, and a click at -5 must hit it.
            int16_t x;  // the button's, 30 x 18 at row 20
            bool toggles;
            bool callback;
            // Wider than the reported result on purpose. 0x10003 keeps its low 16 bits and reports
            // 3; 0x20000 has none set there and reports 0, as if nothing had happened.
            int answer;  // the callback's result
            int clickX;
            int result;
            // Toggling does not depend on the callback: the button lights up even where the
            // callback's answer replaces kEventChanged as the result. In the last case the click
            // at 49 is one column short of the button, so neither the toggle nor the answer 7
            // shows.
            uint8_t state;  // after the click
        } const cases[] = {
            {"no callback, no toggle", 50, false, false, 0, 60, 0, 0},
            {"no callback, toggles", 50, true, false, 0, 60, kEventChanged, kButtonHighlighted},
            {"the callback's result wins", 50, true, true, kEventHandled, 60, kEventHandled, kButtonHighlighted},
            {"cut to 16 bits", 50, false, true, 0x10003, 60, 3, 0},
            {"only the low half counts", 50, false, true, 0x20000, 60, 0, 0},
            {"left of the window, signed", -10, true, false, 0, -5, kEventChanged, kButtonHighlighted},
            {"outside", 50, true, true, 7, 49, 0, 0},
        };
        for (const Case& c : cases) {
            PanelButton* button = createPushButton("B", c.x, 20, panel);
            ASSERT_NE(button, nullptr);
            // Repeated for each case because each one adds a new button to the panel. The width
            // and the other settings are in place before layOut runs.
            attachWindowSlots(panel);
            button->width = 30;
            button->toggles = c.toggles;
            button->common.userValue = c.answer;
            if (c.callback) button->common.onChange = answerWith;
            canvas.layOut();
            EXPECT_EQ(canvas.click(c.clickX, 25), c.result) << c.what;
            EXPECT_EQ(button->state, c.state) << c.what;
            // Removes the button so that the next case, mostly at the same place, has the panel to
            // itself.
            destroyControl(&button->common);
        }
    }
    destroyPanel(panel);
}

}  // namespace
