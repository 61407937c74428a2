// The filter instance's parameters, ghosting rules and callbacks, linked
// directly so the controls can be looked at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/instance/grain_filter.h"
#include "grain/tables/grain_tables.h"
#include "grain/tables/shared_directory.h"
#include "grain/tables/shared_directory_name.h"
#include "tests/grain/instance/filter_ghosting.h"
#include "tests/support/stand_in_filter.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/grain_host.h"

using grain_testing::ghosting;

namespace {

bool tablesHeld() { return findNamedBlock(sharedDirectoryName(plughost::hostGlobalLookup), kGrainTablesName) != nullptr; }

// The host's numbers name the shared tables, as in the module, so that test
// processes running side by side (under Wine: one session) never meet there.
class HostGlobals : public ::testing::Environment {
public:
    void SetUp() override { sharedDirectoryName(testing_support::GrainHost::lookup()); }

private:
    testing_support::GrainHost host_;
};

const auto* const kHostGlobals = ::testing::AddGlobalTestEnvironment(new HostGlobals);

// A filter instance for one test, destroyed with it.
struct Filter {
    GrainFilter* filter;
    Filter() {
        const char* error = "unset";
        filter = static_cast<GrainFilter*>(grain_testing::createStandInFilter(&error));
        EXPECT_NE(filter, nullptr) << error;
        EXPECT_EQ(error, nullptr);
    }
    ~Filter() { destroyGrainFilter(filter); }
    GrainFilter* operator->() const { return filter; }
};

std::vector<std::string> listedNames(const PluginPanel* panel) {
    std::vector<std::string> names;
    for (const PanelControl* c = panelHeader(panel)->next; c; c = c->next) names.push_back(c->name);
    return names;
}

}  // namespace

TEST(FilterParameters, FourteenControlsInSavedOrderWithTheirDefaults) {
    Filter f;
    EXPECT_EQ(listedNames(f->panel),
              (std::vector<std::string>{"APPLY", "SCALE", "ANIMATE", "R_CONST", "R_PROP", "G_CONST", "G_PROP",
                                        "B_CONST", "B_PROP", "W_CONST", "W_PROP", "CLIP", "CLIP_SOFT", "CLIP_LEVEL"}));
    EXPECT_EQ(f->apply->selection, 1);
    EXPECT_EQ(f->apply->choiceCount, 5);
    EXPECT_STREQ(f->apply->choiceLabels[4], "Do not apply (disable for now)");
    EXPECT_EQ(f->animate->state, kButtonOn);
    EXPECT_EQ(f->clip->state, 0);
    EXPECT_STREQ(f->clip->sideLabelText, "Include saturated grain effect");

    struct Expected {
        PanelNumber* GrainFilter::*field;
        const char* label;
        int x, y;
        double value, entryMax, dragMax, step;
        bool clampEntryMax;
        uint8_t format;
    };
    const Expected numbers[] = {
        {&GrainFilter::scale, "Grain scale (in pixels)", 204, 158, 2.0, 100, 100, 0.0075, false, kFormatFixed},
        {&GrainFilter::redConst, "Red Variation", 125, 218, 4.0, 255, 255, 0.0125, true, kFormatFixed},
        {&GrainFilter::redProp, "+", 243, 218, 0.02, 1, 1, 0.005, true, kFormatPercent},
        {&GrainFilter::whiteConst, "White Variation", 125, 293, 0.0, 255, 255, 0.0125, true, kFormatFixed},
        {&GrainFilter::whiteProp, "+", 243, 293, 0.0, 1, 1, 0.005, true, kFormatPercent},
        {&GrainFilter::clipSoft, "Start reduction at intensity", 228, 353, 200, 256, 255, 0.025, true, kFormatWhole},
        {&GrainFilter::clipLevel, "Full reduction at intensity", 228, 378, 250, 256, 255, 0.025, true, kFormatWhole},
    };
    for (const Expected& e : numbers) {
        const PanelNumber& n = *(f.filter->*e.field);
        SCOPED_TRACE(e.label);
        EXPECT_STREQ(n.label, e.label);
        EXPECT_EQ(n.common.x, e.x);
        EXPECT_EQ(n.common.y, e.y);
        EXPECT_EQ(n.value, e.value);
        EXPECT_EQ(n.entryMaximum, e.entryMax);
        EXPECT_EQ(n.clampEntryMaximum != 0, e.clampEntryMax);
        EXPECT_EQ(n.dragMaximum, e.dragMax);
        EXPECT_EQ(n.dragStep, e.step);
        EXPECT_EQ(n.displayFormat, e.format);
        EXPECT_EQ(n.fieldWidth, 75);
        EXPECT_EQ(n.animationMode, kAnimateFixed);
    }
    EXPECT_EQ(f->scale->entryMinimum, 1.0);
    EXPECT_TRUE(f->scale->clampEntryMinimum);
    EXPECT_EQ(f->scale->decimals, 2);
    EXPECT_STREQ(f->panel->pluginName, "Speckora");
    EXPECT_EQ(f->panel->width, 363);
    EXPECT_EQ(f->panel->height, 443);
    EXPECT_EQ(f->panel->aboutArea.right, 361);
    EXPECT_EQ(f->panel->aboutArea.bottom, 31);
    EXPECT_NE(f->panel->titleImage, nullptr);
    EXPECT_EQ(f->noise, nullptr);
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
        f->apply->selection = c.mode;
        EXPECT_EQ(grainFilterFlags(f.filter), c.flags) << c.mode;
        EXPECT_STREQ(grainFilterDescription(f.filter), c.description) << c.mode;
    }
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
    const Case cases[] = {
        {4, true, "GGGGGGGGGGGGG"}, {4, false, "GGGGGGGGGGGGG"}, {5, true, ".G......GG..."},
        {5, false, ".G......GG.GG"}, {0, true, "............."}, {1, false, "...........GG"},
        {3, true, "............."},
    };
    for (const Case& c : cases) {
        f->clip->state = c.clipChecked ? kButtonOn : 0;
        f->apply->selection = c.mode;
        EXPECT_EQ(f->apply->common.onChange(&f->apply->common), 0);
        EXPECT_EQ(ghosting(*f.filter), c.ghosted) << "mode " << c.mode << " clip " << c.clipChecked;
    }
}

TEST(FilterParameters, ClipCallbackTogglesOnlyTheTwoLevels) {
    Filter f;
    f->apply->selection = 5;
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
    a->scale->value = 3.25;
    a->clip->state = kButtonOn;
    a->whiteProp->value = 0.5;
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
    ASSERT_FALSE(tablesHeld());
    ASSERT_EQ(acquireGrainTables(plughost::hostGlobalLookup), kGrainTablesAcquired);
    long tableCalls = failing_allocation::calls();
    releaseGrainTables(plughost::hostGlobalLookup);
    failing_allocation::reset();
    long blocks = failing_allocation::liveBlocks();
    destroyGrainFilter(grain_testing::createStandInFilter(nullptr));
    long createCalls = failing_allocation::calls();
    ASSERT_GT(createCalls, 14);
    EXPECT_EQ(failing_allocation::liveBlocks(), blocks);

    for (long n = 1; n <= createCalls; ++n) {
        failing_allocation::reset();
        failing_allocation::failCall(n);
        const char* error = nullptr;
        EXPECT_EQ(grain_testing::createStandInFilter(&error), nullptr) << "allocation " << n;
        EXPECT_STREQ(error, n <= tableCalls ? "Cannot Precompute"
                                            : "Error Allocating Instance.. restart LightWave or reboot?")
            << "allocation " << n;
        EXPECT_EQ(failing_allocation::liveBlocks(), blocks) << "allocation " << n;
        EXPECT_FALSE(tablesHeld()) << "allocation " << n;
    }
    failing_allocation::reset();
}
