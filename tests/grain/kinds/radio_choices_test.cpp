// A radio's choices: how many take effect, their buttons and the click.
#include "tests/grain/controls/control_fixture.h"

#include <cstring>
#include <string>

#include "grain/kinds/radio_choices.h"

using namespace control_testing;

namespace {

// Follows a radio from its list of labels to the buttons that represent them and back through a
// click. The fixture sets up five choices with the second selected; makeButtons then names,
// creates and configures one button per choice. Such a button points back to its radio and carries
// its index, which is how chooseClicked finds what to change. A click moves the selection, updates
// the buttons and calls the radio's change callback, counted here in userWord.
class RadioChoices : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        radio = createRadio("APPLY", 284, 50, panel);
        ASSERT_NE(radio, nullptr);
        radio->choiceCount = 5;
        radio->selection = 1;
        for (int i = 0; i < 5; ++i) std::snprintf(radio->choiceLabels[i], kChoiceLabelSize, "choice %d", i);
        // The lambda captures nothing, so it can serve as a plain callback; the count has to
        // travel in the control itself.
        radio->common.onChange = [](ControlCommon* body) {
            ++static_cast<PanelRadio*>(static_cast<void*>(body))->common.userWord;
            return 0;
        };
        radio->common.userWord = 0;  // counts change callbacks
    }
    // Buttons as the radio's lay-out makes them.
    void makeButtons() {
        for (int i = 0; i < radio->choiceCount; ++i) {
            char name[kControlNameSize];
            choiceButtonName(name, sizeof name, *radio, i);
            // The position 1, 2 is a placeholder that configureChoiceButton replaces with the
            // place of the row.
            PanelButton* button = createPushButton(name, 1, 2, panel);
            // A failed assertion here leaves just this helper, not the test that called it.
            ASSERT_NE(button, nullptr);
            configureChoiceButton(*button, *radio, i);
            radio->choiceButtons[i] = button;
        }
    }
    // The buttons are destroyed before the base class takes down the panel they belong to. Slots
    // that were never filled go through the same call, and clearing them leaves the radio without
    // pointers to destroyed controls.
    void TearDown() override {
        for (PanelButton*& button : radio->choiceButtons) {
            destroyControl(commonOf(button));
            button = nullptr;
        }
        PanelTest::TearDown();
    }
    PanelRadio* radio = nullptr;
};

// A selection beyond the choices (a degrain instance's 5) is kept.
TEST_F(RadioChoices, AtMost23ChoicesAndTheSelectionKept) {
    // Counts above 23 are cut to 23, so 30 becomes 23. The selection is left alone even when no
    // choice matches it, as with 40 out of 5, or 23 when the last index is 22.
    struct Case {
        uint16_t count, selection;
        uint16_t limitedCount, limitedSelection;
    } const cases[] = {
        {5, 1, 5, 1}, {30, 2, 23, 2}, {24, 23, 23, 23}, {5, 40, 5, 40},
        {5, 5, 5, 5}, {0, 0, 0, 0},   {0, 7, 0, 7},     {1, 3, 1, 3},
    };
    for (const Case& c : cases) {
        radio->choiceCount = c.count;
        radio->selection = c.selection;
        limitRadioChoices(*radio);
        EXPECT_EQ(radio->choiceCount, c.limitedCount) << c.count << ", " << c.selection;
        EXPECT_EQ(radio->selection, c.limitedSelection) << c.count << ", " << c.selection;
    }
}

TEST_F(RadioChoices, EachChoiceIsAnAuxiliaryCheckBoxFaceAtItsRow) {
    radio->choiceGhosted[3] = 1;
    makeButtons();
    for (int i = 0; i < 5; ++i) {
        const PanelButton& b = *radio->choiceButtons[i];
        const PanelControl* h = headerOf(&b.common);
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(h->name), "APPLY_label_" + std::to_string(i));
        EXPECT_EQ(h->owned, 0);
        EXPECT_EQ(h->saved, 0);
        EXPECT_EQ(h->laidOut, 1);
        EXPECT_EQ(b.common.x, 284);
        // Rows lie 18 apart, the radio's default spacing, starting at its own y: choice 4 sits at
        // 50 + 72 = 122.
        EXPECT_EQ(b.common.y, 50 + 18 * i);
        EXPECT_EQ(b.width, 22);
        EXPECT_EQ(b.height, 18);
        EXPECT_STREQ(b.caption, "");
        EXPECT_EQ(std::string(b.sideLabelText), "choice " + std::to_string(i));
        EXPECT_EQ(b.sideLabelShown, 1);
        EXPECT_EQ(b.labelClickable, 1);
        // Unlike a real check box, a choice does not toggle itself: a second click on the selected
        // one must not switch it off.
        EXPECT_EQ(b.toggles, 0);
        EXPECT_EQ(b.state, i == 1 ? kButtonOn : 0);
        const PanelColour expected = i == 1 ? PanelColour{198, 178, 115} : PanelColour{0, 0, 0};
        EXPECT_EQ(b.sideLabelColour.red, expected.red);
        EXPECT_EQ(b.sideLabelColour.green, expected.green);
        EXPECT_EQ(b.sideLabelColour.blue, expected.blue);
        EXPECT_EQ(b.common.ghosted, i == 3 ? 1 : 0);
        EXPECT_EQ(b.common.userPointer, radio);
        EXPECT_EQ(b.common.userValue, i);
        EXPECT_EQ(b.common.onChange, chooseClicked);
    }
    // Ghosting the radio ghosts its choices too, even choice 0, whose own flag is clear. The
    // button takes this over when it is configured again.
    radio->common.ghosted = 1;
    configureChoiceButton(*radio->choiceButtons[0], *radio, 0);
    EXPECT_EQ(radio->choiceButtons[0]->common.ghosted, 1);
}

TEST_F(RadioChoices, TheSelectedColourKeepsOnlyTheLowBytes) {
    // The radio's colour parts are wider than a byte. 0x1ff becomes 0xff, 0x2a0 becomes 0xa0 and
    // 0x310 becomes 0x10; clamping would give 0xff for all three.
    radio->selectedColour = WideColour{0x1ff, 0x2a0, 0x310};
    makeButtons();
    const PanelColour c = radio->choiceButtons[1]->sideLabelColour;
    EXPECT_EQ(c.red, 0xff);
    EXPECT_EQ(c.green, 0xa0);
    EXPECT_EQ(c.blue, 0x10);
}

TEST_F(RadioChoices, AClickOnAnotherChoiceMovesTheSelectionOnce) {
    makeButtons();
    // The result 1 reports a change. Both the newly selected and the formerly selected button must
    // be updated, or two choices would look selected.
    EXPECT_EQ(chooseClicked(&radio->choiceButtons[2]->common), 1);
    EXPECT_EQ(radio->selection, 2);
    EXPECT_EQ(radio->common.userWord, 1);
    EXPECT_EQ(radio->choiceButtons[2]->state, kButtonOn);
    EXPECT_EQ(radio->choiceButtons[2]->sideLabelColour.red, 198);
    EXPECT_EQ(radio->choiceButtons[1]->state, 0);
    EXPECT_EQ(radio->choiceButtons[1]->sideLabelColour.red, 0);

    EXPECT_EQ(chooseClicked(&radio->choiceButtons[2]->common), 0);  // the selected one: nothing
    EXPECT_EQ(radio->selection, 2);
    EXPECT_EQ(radio->common.userWord, 1);
    EXPECT_EQ(radio->choiceButtons[2]->state, kButtonOn);
}

TEST_F(RadioChoices, AClickWorksWithoutChangeCallbackOrWithALoadedSelectionBeyondTheSlots) {
    makeButtons();
    radio->common.onChange = nullptr;
    // There is no button slot 40, so the click must not look up the previously selected button by
    // this index unchecked.
    radio->selection = 40;  // loaded, not yet limited
    EXPECT_EQ(chooseClicked(&radio->choiceButtons[0]->common), 1);
    EXPECT_EQ(radio->selection, 0);
    EXPECT_EQ(chooseClicked(nullptr), 0);
}

}  // namespace
