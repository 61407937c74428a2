// The panel's list of records: creation order, unlinking, destroying the
// panel, copying between panels and moving to the front.
#include "tests/grain/controls/control_fixture.h"

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"

using namespace control_testing;
using Names = std::vector<std::string>;

namespace {

class ControlList : public PanelTest {};

// Kept at file scope because an update slot is a plain function pointer and gets nothing through
// which to reach the test.
int updateCalls = 0;
unsigned lastFlags = 0;
void countUpdate(PanelControl*, unsigned flags) {
    ++updateCalls;
    lastFlags = flags;
}

}  // namespace

TEST_F(ControlList, ControlsAreLinkedInCreationOrderAndOwnedByThePanel) {
    PanelNumber* number = createNumber("N", 10, 20, panel);
    PanelButton* box = createCheckBox("B", 30, 40, panel);
    PanelRadio* radio = createRadio("R", 50, 60, panel);
    ASSERT_TRUE(number && box && radio);
    EXPECT_EQ(listNames(panel), (Names{"N", "B", "R"}));
    EXPECT_EQ(headerOf(radio)->next, nullptr);
    // A new record has no place yet: its rectangle is -1 on all four sides and it is neither laid
    // out nor shown. The panel owns it, so destroyPanel will destroy it.
    for (PanelControl* header : {headerOf(number), headerOf(box), headerOf(radio)}) {
        EXPECT_EQ(header->owner, panelHeader(panel));
        EXPECT_EQ(owningPanel(header), panel);
        EXPECT_EQ(header->left, -1);
        EXPECT_EQ(header->top, -1);
        EXPECT_EQ(header->right, -1);
        EXPECT_EQ(header->bottom, -1);
        EXPECT_EQ(header->laidOut, 0);
        EXPECT_EQ(header->shown, 0);
        EXPECT_EQ(header->owned, 1);
        EXPECT_EQ(commonOf(header)->ghosted, 0);
        EXPECT_EQ(commonOf(header)->onChange, nullptr);
    }
    EXPECT_EQ(box->common.x, 30);
    EXPECT_EQ(box->common.y, 40);
}

TEST_F(ControlList, NamesAreCutToTheirFieldAndTerminated) {
    std::string longName(100, 'X');
    PanelNumber* number = createNumber(longName.c_str(), 0, 0, panel);
    ASSERT_NE(number, nullptr);
    // The last byte of each field is kept for the terminator, so a 100-character name leaves size
    // - 1 characters. The record's name and the number's label are cut separately, each to its own
    // size.
    EXPECT_EQ(std::string(headerOf(number)->name), std::string(kControlNameSize - 1, 'X'));
    EXPECT_EQ(std::string(number->label), std::string(kNumberLabelSize - 1, 'X'));
}

TEST_F(ControlList, CreatorsWithoutAPanelMakeNothing) {
    EXPECT_EQ(createNumber("N", 0, 0, nullptr), nullptr);
    EXPECT_EQ(createPushButton("B", 0, 0, nullptr), nullptr);
    EXPECT_EQ(createRadio("R", 0, 0, nullptr), nullptr);
}

TEST_F(ControlList, UpdateCallsTheSlotAndIgnoresNullHandlesAndSlots) {
    ProbeBody* probe = createProbe(panel, "P", &log);
    // The probe's update slot is still null here, so the call must return without calling through
    // it.
    updateControl(commonOf(probe), kUpdateLayOut);  // a kind without update slot
    headerOf(probe)->operations.update = countUpdate;
    updateCalls = 0;
    updateControl(commonOf(probe), kUpdateLayOutAndRedraw);
    // The null handle comes last: had it reached the slot, the count would be 2 and lastFlags
    // would hold the flags of this call.
    updateControl(nullptr, kUpdateEverything);
    EXPECT_EQ(updateCalls, 1);
    EXPECT_EQ(lastFlags, 28u);
}

TEST_F(ControlList, DestroyControlUnlinksItWhereverItIs) {
    createProbe(panel, "A", &log);
    ProbeBody* middle = createProbe(panel, "B", &log);
    createProbe(panel, "C", &log);
    ProbeBody* tail = createProbe(panel, "D", &log);
    // B has neighbours on both sides and D is the tail, so both ways of relinking are tried, and
    // the list is read again after each.
    destroyControl(commonOf(middle));
    EXPECT_EQ(listNames(panel), (Names{"A", "C", "D"}));
    destroyControl(commonOf(tail));
    EXPECT_EQ(listNames(panel), (Names{"A", "C"}));
    destroyControl(nullptr);
    // The null handle above adds no entry.
    EXPECT_EQ(log, (Names{"destroy B", "destroy D"}));
}

TEST_F(ControlList, DestroyPanelGoesInReverseOrderAndLeavesAuxiliariesToTheirCreators) {
    ProbeBody* first = createProbe(panel, "first", &log);
    ProbeBody* second = createProbe(panel, "second", &log);
    first->auxiliary = commonOf(createAuxiliaryProbe(panel, "aux of first", &log));
    createProbe(panel, "third", &log);
    second->auxiliary = commonOf(createAuxiliaryProbe(panel, "aux of second", &log));
    // The list is first, second, aux of first, third, aux of second. Walked from the tail, the
    // panel skips both auxiliaries and destroys third, second and first; each of the last two
    // destroys its own auxiliary while closing, which gives the order below.
    destroyPanel(panel);
    // TearDown calls destroyPanel again, so it must find null here and not the released panel. Its
    // count of live blocks still covers this destruction.
    panel = nullptr;
    EXPECT_EQ(log, (Names{"destroy third", "destroy second", "destroy aux of second", "destroy first",
                          "destroy aux of first"}));
}

TEST_F(ControlList, DestroyPanelDestroysTheAuxiliaryControlsOfRealKinds) {
    PanelButton* box = createCheckBox("B", 0, 0, panel);
    PanelRadio* radio = createRadio("R", 0, 0, panel);
    box->sideLabel = commonOf(createAuxiliaryProbe(panel, "B_label", &log));
    radio->choiceButtons[0] = createPushButton("R_label_0", 0, 0, panel);
    // createPushButton makes an owned record. Left owned, the button would be destroyed by the
    // panel's walk as well as by the radio that refers to it.
    headerOf(radio->choiceButtons[0])->owned = 0;
    radio->choiceButtons[0]->sideLabel = commonOf(createAuxiliaryProbe(panel, "R_label_0_label", &log));
    destroyPanel(panel);
    panel = nullptr;
    // Only probes write to the log, so the button and the radio show through their labels. The
    // radio is the later owned record and goes first: it destroys its choice button, which
    // destroys R_label_0_label. The check box and B_label follow.
    EXPECT_EQ(log, (Names{"destroy R_label_0_label", "destroy B_label"}));
}

TEST_F(ControlList, MoveToFrontPutsTheRecordRightBehindThePanel) {
    createProbe(panel, "A", &log);
    ProbeBody* b = createProbe(panel, "B", &log);
    ProbeBody* c = createProbe(panel, "C", &log);
    // Moving the first record must change nothing; an unlink and relink that mishandled this case
    // could lose the list or close it into a ring.
    moveToFront(panel, panelHeader(panel)->next);  // already first
    EXPECT_EQ(listNames(panel), (Names{"A", "B", "C"}));
    moveToFront(panel, headerOf(c));
    EXPECT_EQ(listNames(panel), (Names{"C", "A", "B"}));
    moveToFront(panel, headerOf(b));
    EXPECT_EQ(listNames(panel), (Names{"B", "C", "A"}));
    // After three moves the third record still ends the list, so no stale link leads back into it.
    EXPECT_EQ(panelHeader(panel)->next->next->next->next, nullptr);
}

// Two panels whose owned records are given as kinds; auxiliary records are
// placed between them and must not take part in the pairing.
class PanelCopy : public PanelTest {
protected:
    // The base class counts the live blocks first, so the second panel is not part of the count
    // that TearDown compares with.
    void SetUp() override {
        PanelTest::SetUp();
        other = CreatePanel("Other", nullptr, 10, 10);
    }
    void TearDown() override {
        // Must go before the base TearDown, which would otherwise count this panel's blocks as
        // left over.
        destroyPanel(other);
        PanelTest::TearDown();
    }
    // Gives each kind a numbered probe followed by its auxiliary: prefix "s" with two kinds yields
    // s0, s0aux, s1, s1aux. A copy that paired auxiliaries as well would log their names.
    void fill(PluginPanel* target, const char* prefix, std::initializer_list<ControlKind> kinds) {
        int i = 0;
        for (ControlKind kind : kinds) {
            std::string name = prefix + std::to_string(i++);
            ProbeBody* probe = createProbe(target, name.c_str(), &log, 0, kind);
            probe->auxiliary = commonOf(createAuxiliaryProbe(target, (name + "aux").c_str(), &log));
        }
    }
    PluginPanel* other = nullptr;
};

TEST_F(PanelCopy, EqualListsCopyEveryPairInOrder) {
    fill(panel, "s", {kKindText, kKindNumber});
    fill(other, "d", {kKindText, kKindNumber});
    EXPECT_EQ(copyPanel(panel, other), 0);
    // Creating probes logs nothing, so the log holds the copies alone. Each entry comes from the
    // source's slot and names the destination first.
    EXPECT_EQ(log, (Names{"copy to d0 from s0", "copy to d1 from s1"}));
}

TEST_F(PanelCopy, ALongerListCopiesTheCommonPartAndReportsTheMismatch) {
    struct Case {
        std::initializer_list<ControlKind> source, destination;
        Names copies;
    };
    // The destination is longer, then the source, then the source is empty. All three must return
    // 1, even when there is no pair to copy.
    const Case cases[] = {
        {{kKindText}, {kKindText, kKindText}, {"copy to d0 from s0"}},
        {{kKindText, kKindText}, {kKindText}, {"copy to d0 from s0"}},
        {{}, {kKindText}, {}},
    };
    for (const Case& c : cases) {
        destroyPanel(panel);
        destroyPanel(other);
        panel = CreatePanel("Test", nullptr, 10, 10);
        other = CreatePanel("Other", nullptr, 10, 10);
        // Destroying the panels of the round before has logged its probes' destruction; without
        // this the copies would not stand alone.
        log.clear();
        fill(panel, "s", c.source);
        fill(other, "d", c.destination);
        EXPECT_EQ(copyPanel(panel, other), 1);
        EXPECT_EQ(log, c.copies);
    }
}

TEST_F(PanelCopy, PairsOfDifferentKindsAreSkippedAndReported) {
    fill(panel, "s", {kKindText, kKindNumber, kKindText});
    fill(other, "d", {kKindText, kKindButton, kKindText});
    EXPECT_EQ(copyPanel(panel, other), 1);
    // A kind mismatch does not end the walk or shift the pairing: number against button is passed
    // over, and the third records still meet by position.
    EXPECT_EQ(log, (Names{"copy to d0 from s0", "copy to d2 from s2"}));
}

TEST_F(PanelCopy, EmptyPanelsCopyNothingAndSucceed) {
    EXPECT_EQ(copyPanel(panel, other), 0);
    // A null panel on either side gives the same result, 1, as lists that do not match.
    EXPECT_EQ(copyPanel(nullptr, other), 1);
    EXPECT_EQ(copyPanel(panel, nullptr), 1);
}

TEST_F(PanelCopy, RealKindsCopyTheirValuesAcrossPanels) {
    PanelNumber* number = createNumber("N", 0, 0, panel);
    PanelButton* box = createCheckBox("B", 0, 0, panel);
    PanelRadio* radio = createRadio("R", 0, 0, panel);
    PanelNumber* numberCopy = createNumber("N", 0, 0, other);
    PanelButton* boxCopy = createCheckBox("B", 0, 0, other);
    PanelRadio* radioCopy = createRadio("R", 0, 0, other);
    // The values are set only after all six records exist, so they can reach the other panel
    // through copyPanel alone. 7.25 is exact in binary, which allows the comparison with
    // EXPECT_EQ.
    number->value = 7.25;
    box->state = kButtonOn;
    radio->selection = 4;
    EXPECT_EQ(copyPanel(panel, other), 0);
    EXPECT_EQ(numberCopy->value, 7.25);
    EXPECT_EQ(boxCopy->state, kButtonOn);
    EXPECT_EQ(radioCopy->selection, 4);
}
