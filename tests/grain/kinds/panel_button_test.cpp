// Push buttons, check boxes and radios: defaults, copy, close and reset.
#include "tests/grain/controls/control_fixture.h"

#include <cstring>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_radio.h"

using namespace control_testing;
using Names = std::vector<std::string>;

namespace {

// Exercises buttons, check boxes and radios through the operations in their headers, the way the
// panel code reaches a control without knowing its kind. Tests create controls on the fixture's
// panel, change fields directly, then run copy or close and compare what moved, what was reset and
// what stayed. Auxiliary probes write to the shared log when destroyed, which makes the
// destruction of child controls and its order visible. Copy carries over just the user's choice,
// and close clears lay-out data while keeping that choice.
class PanelButtons : public PanelTest {
protected:
    // Copy is looked up in the source's header, so the kind of the source decides which function
    // runs; the destination is passed along as a bare header.
    static void copy(ControlCommon* from, ControlCommon* to) {
        headerOf(from)->operations.copy(headerOf(from), headerOf(to));
    }
    static void close(ControlCommon* body) { headerOf(body)->operations.close(headerOf(body)); }
};

// The hide callback receives nothing but the control, so its count lives outside the fixture. It
// outlasts a single test, hence the reset to 0 before use.
int hides = 0;
void countHide(ControlCommon*) { ++hides; }

}  // namespace

TEST_F(PanelButtons, PushButtonAndCheckBoxDefaults) {
    PanelButton* push = createPushButton("PUSH", 1, 2, panel);
    PanelButton* box = createCheckBox("BOX", 3, 4, panel);
    ASSERT_TRUE(push && box);
    EXPECT_EQ(push->width, 80);
    EXPECT_EQ(push->height, 18);
    EXPECT_STREQ(push->caption, "PUSH");
    EXPECT_STREQ(push->sideLabelText, "PUSH");
    EXPECT_EQ(push->sideLabelShown + push->labelClickable + push->toggles, 0);
    EXPECT_EQ(headerOf(&push->common)->saved, 0);

    EXPECT_EQ(box->width, 22);
    EXPECT_EQ(box->height, 18);
    // A check box carries its name in the side label and leaves the caption empty, while a push
    // button shows the name as caption and has its side label switched off.
    EXPECT_STREQ(box->caption, "");
    EXPECT_STREQ(box->sideLabelText, "BOX");
    EXPECT_EQ(box->sideLabelShown, 1);
    EXPECT_EQ(box->labelClickable, 1);
    EXPECT_EQ(box->toggles, 1);
    // Check boxes are marked as saved and push buttons are not: a push button has no lasting state
    // worth keeping.
    EXPECT_EQ(headerOf(&box->common)->saved, 1);

    for (PanelButton* button : {push, box}) {
        const PanelControl* header = headerOf(&button->common);
        EXPECT_EQ(header->kind, kKindButton);
        EXPECT_EQ(header->owned, 1);
        EXPECT_EQ(header->operations.focus, nullptr);
        EXPECT_EQ(button->state, 0);
        EXPECT_EQ(button->common.tabGroup, 0);
        EXPECT_EQ(button->sideLabel, nullptr);
        EXPECT_EQ(button->clickArea.width, 0);
        EXPECT_EQ(button->sideLabelColour.red + button->sideLabelColour.green + button->sideLabelColour.blue, 0);
    }
}

TEST_F(PanelButtons, CopyOfAButtonTakesOnlyTheState) {
    PanelButton* on = createCheckBox("ON", 0, 0, panel);
    PanelButton* off = createCheckBox("OFF", 0, 0, panel);
    on->state = kButtonOn;
    std::strcpy(on->sideLabelText, "other text");
    on->sideLabelColour = PanelColour{9, 9, 9};
    // Differs from the check box default of 22, so a copy that took the size as well would show up
    // below.
    on->width = 40;
    copy(&on->common, &off->common);
    EXPECT_EQ(off->state, kButtonOn);
    EXPECT_STREQ(off->sideLabelText, "OFF");
    EXPECT_STREQ(off->caption, "");
    EXPECT_EQ(off->sideLabelColour.red, 0);
    EXPECT_EQ(off->width, 22);
}

TEST_F(PanelButtons, CloseHidesDestroysTheSideLabelAndResets) {
    PanelButton* box = createCheckBox("BOX", 0, 0, panel);
    // The probe stands in for the side label that lay-out would create; its destruction adds one
    // line to the log.
    box->sideLabel = commonOf(createAuxiliaryProbe(panel, "BOX_label", &log));
    box->common.onHide = countHide;
    box->clickArea = ClickArea{1, 2, 3, 4};
    box->state = kButtonOn;
    PanelControl* header = headerOf(&box->common);
    // Close has to see the control as shown for the hide callback to run. The first close clears
    // both flags, which is why the second one leaves the count at 1.
    header->laidOut = header->shown = 1;
    header->right = 30;
    hides = 0;
    close(&box->common);
    close(&box->common);  // a second close has nothing left to hide or destroy
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(log, (Names{"destroy BOX_label"}));
    EXPECT_EQ(box->sideLabel, nullptr);
    EXPECT_EQ(box->clickArea.left + box->clickArea.top + box->clickArea.width + box->clickArea.height, 0);
    EXPECT_EQ(header->laidOut + header->shown, 0);
    // After a reset the edges hold -1 rather than 0, because 0 is a valid coordinate.
    EXPECT_EQ(header->right, -1);
    EXPECT_EQ(box->state, kButtonOn);
}

TEST_F(PanelButtons, RadioDefaults) {
    PanelRadio* radio = createRadio("APPLY", 284, 50, panel);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->choiceCount, 0);
    EXPECT_EQ(radio->selection, 0);
    EXPECT_EQ(radio->selectedColour.red, 198);
    EXPECT_EQ(radio->selectedColour.green, 178);
    EXPECT_EQ(radio->selectedColour.blue, 115);
    EXPECT_EQ(radio->unselectedColour.red + radio->unselectedColour.green + radio->unselectedColour.blue, 0);
    EXPECT_EQ(radio->rowSpacing, 18);
    for (int i = 0; i < kRadioSlots; ++i) {
        EXPECT_STREQ(radio->choiceLabels[i], "");
        EXPECT_EQ(radio->choiceGhosted[i], 0);
        EXPECT_EQ(radio->choiceButtons[i], nullptr);
    }
    const PanelControl* header = headerOf(&radio->common);
    EXPECT_EQ(header->kind, kKindRadio);
    EXPECT_EQ(header->owned, 1);
    EXPECT_EQ(header->saved, 1);
    EXPECT_EQ(header->operations.event, nullptr);
    EXPECT_NE(header->operations.copy, nullptr);
}

TEST_F(PanelButtons, CopyOfARadioTakesOnlyTheSelection) {
    PanelRadio* source = createRadio("S", 0, 0, panel);
    PanelRadio* destination = createRadio("D", 0, 0, panel);
    source->choiceCount = 5;
    source->selection = 4;
    std::strcpy(source->choiceLabels[0], "source line");
    destination->choiceCount = 2;
    std::strcpy(destination->choiceLabels[0], "own line");
    copy(&source->common, &destination->common);
    EXPECT_EQ(destination->selection, 4);
    // The count and the labels belong to the destination's own definition. The selection is taken
    // over as it is, so 4 arrives although the destination has just 2 choices.
    EXPECT_EQ(destination->choiceCount, 2);
    EXPECT_STREQ(destination->choiceLabels[0], "own line");
}

TEST_F(PanelButtons, CloseOfARadioDestroysEveryChoiceButton) {
    PanelRadio* radio = createRadio("R", 0, 0, panel);
    // The radio's choiceCount is still 0 here, so close must walk the slots themselves instead of
    // trusting the count. The gaps between 0, 3 and 23 also show that an empty slot does not end
    // the walk.
    for (int i : {0, 3, 23}) {
        std::string name = "R_label_" + std::to_string(i);
        PanelButton* choice = createPushButton(name.c_str(), 0, 0, panel);
        // Marks the button as an auxiliary one, as the radio's own choice buttons are.
        headerOf(&choice->common)->owned = 0;
        choice->sideLabel = commonOf(createAuxiliaryProbe(panel, (name + "_label").c_str(), &log));
        radio->choiceButtons[i] = choice;
    }
    radio->selection = 3;
    close(&radio->common);
    EXPECT_EQ(log, (Names{"destroy R_label_0_label", "destroy R_label_3_label", "destroy R_label_23_label"}));
    // The choice buttons must leave the panel's list as well as their slots, otherwise the list
    // would still lead to destroyed controls.
    EXPECT_EQ(listNames(panel), (Names{"R"}));
    for (PanelButton* button : radio->choiceButtons) EXPECT_EQ(button, nullptr);
    EXPECT_EQ(radio->selection, 3);
}
