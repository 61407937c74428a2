// The filter instance's parameters, ghosting rules and callbacks, linked
// directly so the controls can be looked at.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/instance/grain_filter.h"
#include "grain/instance/parameter_set.h"
#include "grain/tables/grain_tables.h"
#include "grain/tables/shared_directory.h"
#include "grain/tables/shared_directory_name.h"
#include "tests/grain/instance/filter_ghosting.h"
#include "tests/support/stand_in_filter.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/grain_host_environment.h"

using grain_testing::ghosting;

namespace {

// The tables count as held while their named block can be found in the shared directory, whichever
// instance put it there.
bool tablesHeld() {
    return findNamedBlock(sharedDirectoryName(plughost::hostGlobalLookup), kGrainTablesName) != nullptr;
}

// Registered while globals are initialised, so that the environment is known before the tests run.
// GoogleTest takes ownership of the object, and the pointer is kept merely to have something to
// initialise.
const auto* const kHostGlobals = ::testing::AddGlobalTestEnvironment(new testing_support::GrainHostEnvironment);

// A filter instance for one test, destroyed with it.
struct Filter {
    // Owned by this struct; tests pass it on as f.filter and reach its controls through the arrow
    // operator.
    GrainFilter* filter;
    Filter() {
        // Starts as a text and not as null, so the check below proves that a successful create
        // clears the message itself.
        const char* error = "unset";
        filter = static_cast<GrainFilter*>(grain_testing::createStandInFilter(&error));
        // The ASSERT macros return from the enclosing function in a way a constructor does not
        // allow, hence EXPECT.
        EXPECT_NE(filter, nullptr) << error;
        EXPECT_EQ(error, nullptr);
    }
    ~Filter() { destroyGrainFilter(filter); }
    GrainFilter* operator->() const { return filter; }
};

std::vector<std::string> listedNames(const PluginPanel* panel) {
    std::vector<std::string> names;
    // The list begins with a header entry that belongs to the panel, so the controls start at its
    // next and end at null.
    for (const PanelControl* c = panelHeader(panel)->next; c; c = c->next) names.push_back(c->name);
    return names;
}

void expectRange(double minimum, double maximum, uint8_t clampMinimum, uint8_t clampMaximum,
                 const ParameterRange& range) {
    EXPECT_EQ(minimum, range.minimum);
    EXPECT_EQ(maximum, range.maximum);
    // The control keeps its clamp flags as bytes and the table as bools, so any nonzero byte
    // counts as set.
    EXPECT_EQ(clampMinimum != 0, range.clampMinimum);
    EXPECT_EQ(clampMaximum != 0, range.clampMaximum);
}

void expectNumberAsRow(const PanelNumber& n, const ParameterRow& row) {
    EXPECT_STREQ(n.label, row.label);
    EXPECT_EQ(n.value, row.value);
    // A new number carries its default twice, as the value and as the current value, and both have
    // to match the row.
    EXPECT_EQ(n.currentValue, row.value);
    expectRange(n.entryMinimum, n.entryMaximum, n.clampEntryMinimum, n.clampEntryMaximum, row.entry);
    expectRange(n.dragMinimum, n.dragMaximum, n.clampDragMinimum, n.clampDragMaximum, row.drag);
    EXPECT_EQ(n.dragStep, row.dragStep);
    EXPECT_EQ(n.displayFormat, row.format);
    EXPECT_EQ(n.decimals, row.decimals);
    EXPECT_EQ(n.fieldWidth, 75);
    EXPECT_EQ(n.animationMode, kAnimateFixed);
}

}  // namespace

TEST(FilterParameters, EveryControlIsMadeAsItsTableRowSays) {
    Filter f;
    const std::span<const ParameterRow> table = parameterTable();
    // Comparing the lengths first lets the loop below walk the list and the table in step, one
    // control to a row.
    ASSERT_EQ(listedNames(f->panel).size(), table.size());
    PanelControl* control = panelHeader(f->panel)->next;
    for (const ParameterRow& row : table) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->name, row.name);
        EXPECT_EQ(commonOf(control)->x, row.x);
        EXPECT_EQ(commonOf(control)->y, row.y);
        if (row.kind == ParameterKind::CheckBox) {
            // The row holds a pointer to member that says which field of the filter keeps this
            // control. It is read as a button for check boxes alone; numbers and percents go
            // through row.number.
            const PanelButton& box = *(f.filter->*row.button);
            EXPECT_STREQ(box.sideLabelText, row.label);
            // The default of a check box is stored as a number: 1 for ANIMATE becomes kButtonOn, 0
            // for CLIP leaves the state empty.
            EXPECT_EQ(box.state, row.value != 0 ? kButtonOn : 0);
        } else if (row.kind != ParameterKind::Choice) {
            expectNumberAsRow(*(f.filter->*row.number), row);
        }
        control = control->next;
    }
    // The choice control has no branch in the loop above, so its selection and labels are checked
    // here.
    EXPECT_EQ(f->apply->selection, 1);
    // Has to stop the test on a mismatch, because the loop below indexes the control's labels by
    // the table's count.
    ASSERT_EQ(f->apply->choiceCount, applyChoiceLabels().size());
    for (size_t i = 0; i < applyChoiceLabels().size(); ++i)
        EXPECT_STREQ(f->apply->choiceLabels[i], applyChoiceLabels()[i]);
    // Creating the filter makes no noise; the pointer stays null at this stage.
    EXPECT_EQ(f->noise, nullptr);
}

// What the table must say: the saved order, and the values a saved block,
// the passes and the users rely on.
TEST(FilterParameters, TheTableHoldsTheSavedOrderDefaultsAndLimits) {
    std::vector<std::string> names;
    for (const ParameterRow& row : parameterTable()) names.push_back(row.name);
    // The position in this list is what the row numbers in the next table refer to: row 4 is
    // R_PROP, row 12 CLIP_SOFT.
    EXPECT_EQ(names,
              (std::vector<std::string>{"APPLY", "SCALE", "ANIMATE", "R_CONST", "R_PROP", "G_CONST", "G_PROP",
                                        "B_CONST", "B_PROP", "W_CONST", "W_PROP", "CLIP", "CLIP_SOFT", "CLIP_LEVEL"}));
    struct Expected {
        size_t row;
        ParameterKind kind;
        double value, entryMinimum, entryMaximum, dragMaximum;
        bool clampEntryMaximum;
    };
    const Expected expected[] = {
        {0, ParameterKind::Choice, 1, 0, 0, 0, false},
        {1, ParameterKind::Number, 2.0, 1, 100, 100, false},  // a grain may be any size above 1
        {2, ParameterKind::CheckBox, 1, 0, 0, 0, false},
        {3, ParameterKind::Number, 4.0, 0, 255, 255, true},
        {4, ParameterKind::Percent, 0.02, 0, 1, 1, true},
        {9, ParameterKind::Number, 0.0, 0, 255, 255, true},
        {10, ParameterKind::Percent, 0.0, 0, 1, 1, true},
        {11, ParameterKind::CheckBox, 0, 0, 0, 0, false},
        {12, ParameterKind::Number, 200, 0, 256, 255, true},  // typed up to 256, dragged to 255
        {13, ParameterKind::Number, 250, 0, 256, 255, true},
    };
    for (const Expected& e : expected) {
        const ParameterRow& row = parameterTable()[e.row];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.kind, e.kind);
        EXPECT_EQ(row.value, e.value);
        EXPECT_EQ(row.entry.minimum, e.entryMinimum);
        EXPECT_EQ(row.entry.maximum, e.entryMaximum);
        EXPECT_EQ(row.drag.maximum, e.dragMaximum);
        EXPECT_EQ(row.entry.clampMaximum, e.clampEntryMaximum);
    }
    // Label 4 belongs to the mode that the flags test expects to be described as disabled, so
    // moving a label would put the wrong text beside a saved mode.
    EXPECT_STREQ(applyChoiceLabels()[4], "Do not apply (disable for now)");
}

TEST(FilterParameters, ThePanelIsTheFiltersOwn) {
    Filter f;
    EXPECT_STREQ(f->panel->pluginName, "Speckora");
    EXPECT_EQ(f->panel->width, 363);
    EXPECT_EQ(f->panel->height, 443);
    EXPECT_EQ(f->panel->aboutArea.right, 361);
    EXPECT_EQ(f->panel->aboutArea.bottom, 31);
    EXPECT_NE(f->panel->titleImage, nullptr);
}

TEST(FilterParameters, FlagsAndDescriptionFollowTheApplyMode) {
    Filter f;
    struct Case {
        uint16_t mode;
        unsigned flags;
        const char* description;
    };
    for (Case c : {Case{0, 0, "Speckora"}, Case{1, 0, "Speckora"}, Case{2, 1, "Speckora"}, Case{3, 1, "Speckora"},
                   Case{4, 0, "Speckora - disabled"}, Case{5, 0, "Degrain Image"}}) {
        // Writing the selection runs no callback; flags and description have to be worked out from
        // it at the moment of the call.
        f->apply->selection = c.mode;
        EXPECT_EQ(grainFilterFlags(f.filter), c.flags) << c.mode;
        EXPECT_STREQ(grainFilterDescription(f.filter), c.description) << c.mode;
    }
    // Both calls must also answer without an instance, the description with a text and not with
    // null.
    EXPECT_EQ(grainFilterFlags(nullptr), 0u);
    EXPECT_STREQ(grainFilterDescription(nullptr), "NULL INSTANCE ERROR");
}

TEST(FilterParameters, ChoosingAModeGhostsByTheRules) {
    Filter f;
    struct Case {
        uint16_t mode;
        bool clipChecked;
        const char* ghosted;  // scale animate 6 colours 2 whites clip soft level
    };
    // Mode 4 ghosts everything. Mode 5 ghosts animate and the two white numbers, and in the other
    // modes listed just the two clip levels can be ghosted, when clip is unchecked. So mode 5
    // without clip reads .G......GG.GG: animate at 1, whites at 8 and 9, clip itself active at 10,
    // levels at 11 and 12. The fully ghosted cases come first, so the later ones also prove that
    // ghosting is taken back.
    const Case cases[] = {
        {4, true, "GGGGGGGGGGGGG"},  {4, false, "GGGGGGGGGGGGG"}, {5, true, ".G......GG..."},
        {5, false, ".G......GG.GG"}, {0, true, "............."},  {1, false, "...........GG"},
        {3, true, "............."},
    };
    for (const Case& c : cases) {
        // Both inputs of the rules must be set before the callback, which reads the clip state as
        // well as the mode.
        f->clip->state = c.clipChecked ? kButtonOn : 0;
        f->apply->selection = c.mode;
        EXPECT_EQ(f->apply->common.onChange(&f->apply->common), 0);
        EXPECT_EQ(ghosting(*f.filter), c.ghosted) << "mode " << c.mode << " clip " << c.clipChecked;
    }
}

TEST(FilterParameters, ClipCallbackTogglesOnlyTheTwoLevels) {
    Filter f;
    f->apply->selection = 5;
    // Showing the panel applies the rules too. Here it is what brings the ghosting in line with a
    // selection that was changed without its callback.
    f->panel->common.onShow(&f->panel->common);
    ASSERT_EQ(ghosting(*f.filter), ".G......GG.GG");
    f->clip->state = kButtonOn;
    EXPECT_EQ(f->clip->common.onChange(&f->clip->common), 0);
    EXPECT_EQ(ghosting(*f.filter), ".G......GG...");
    f->clip->state = 0;
    f->clip->common.onChange(&f->clip->common);
    EXPECT_EQ(ghosting(*f.filter), ".G......GG.GG");
    f->clip->state = kButtonHighlighted;  // only the checked bit counts
    f->clip->common.onChange(&f->clip->common);
    EXPECT_EQ(ghosting(*f.filter), ".G......GG.GG");
}

TEST(FilterInstance, CopyTakesEveryValueAndRefusesNullInstances) {
    Filter a, b;
    a->apply->selection = 3;
    // The four values differ from the defaults (mode 1, scale 2.0, clip off, white 0.0), so a copy
    // that did nothing could not pass.
    a->scale->value = 3.25;
    a->clip->state = kButtonOn;
    a->whiteProp->value = 0.5;
    // Null means success; a refusal comes back as a message.
    EXPECT_EQ(copyGrainFilter(a.filter, b.filter), nullptr);
    EXPECT_EQ(b->apply->selection, 3);
    EXPECT_EQ(b->scale->value, 3.25);
    EXPECT_EQ(b->clip->state, kButtonOn);
    EXPECT_EQ(b->whiteProp->value, 0.5);
    EXPECT_EQ(a->scale->value, 3.25) << "the first argument is the source";
    EXPECT_STREQ(copyGrainFilter(nullptr, b.filter), "Bad Copy instance!");
    EXPECT_STREQ(copyGrainFilter(a.filter, nullptr), "Bad Copy instance!");
    destroyGrainFilter(nullptr);
}

TEST(FilterInstance, EveryFailedAllocationGivesNullAndLeavesNothingBehind) {
    // How many allocations the tables take, and a whole create.
    failing_allocation::reset();
    // The tables must be absent at this point, or the count taken next would not be that of a
    // first acquire.
    ASSERT_FALSE(tablesHeld());
    ASSERT_EQ(acquireGrainTables(plughost::hostGlobalLookup), kGrainTablesAcquired);
    // Read before the release, so that it covers the acquire alone.
    long tableCalls = failing_allocation::calls();
    releaseGrainTables(plughost::hostGlobalLookup);
    failing_allocation::reset();
    long blocks = failing_allocation::liveBlocks();
    destroyGrainFilter(grain_testing::createStandInFilter(nullptr));
    long createCalls = failing_allocation::calls();
    // The panel has 14 controls, so a count no higher than that would mean that some allocations
    // of a create are not being seen.
    ASSERT_GT(createCalls, 14);
    // The complete create and destroy has to balance before the same baseline can judge the failed
    // creates below.
    EXPECT_EQ(failing_allocation::liveBlocks(), blocks);

    for (long n = 1; n <= createCalls; ++n) {
        failing_allocation::reset();
        failing_allocation::failCall(n);
        const char* error = nullptr;
        EXPECT_EQ(grain_testing::createStandInFilter(&error), nullptr) << "allocation " << n;
        // The tables are acquired before the instance is built, so a failure up to tableCalls
        // gives the first message and any later one the second. Were the tables to take 3
        // allocations, failing the third would still say Cannot Precompute and the fourth would
        // not.
        EXPECT_STREQ(error,
                     n <= tableCalls ? "Cannot Precompute" : "Error Allocating Instance.. restart LightWave or reboot?")
            << "allocation " << n;
        EXPECT_EQ(failing_allocation::liveBlocks(), blocks) << "allocation " << n;
        // A create that fails after acquiring the tables must release them again, or they would
        // stay in the shared directory with no filter to let go of them.
        EXPECT_FALSE(tablesHeld()) << "allocation " << n;
    }
    // Keeps the last failure set up by the loop from carrying over into a test that runs later in
    // the same process.
    failing_allocation::reset();
}
