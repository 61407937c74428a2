// The following panel, driven as a user would through the stand-in toolkit.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/motion/named_items.h"
#include "tests/support/motion/panel_placement_checks.h"
#include "tests/module_files/trailmate/trailmate_panel_fixture.h"

using namespace trailmate_test;
using plughost::ToolkitControl;
using plughost::ToolkitPanel;
using testing_support::expectFieldAt;
using testing_support::expectRightOf;
using testing_support::expectRowBelow;
using testing_support::MotionInstance;

namespace {

// How a row with multiplier 1 and addend 0 is saved.
const std::string kUnitScale = "Scale 1.0000 Add 0.0000";

// Builds the expected save: the head is the name, channel and delay lines, and the rows follow it.
// With three lines in the head, row i stands at index 3 + i. The head is taken by value, so the
// caller's list is not changed.
std::vector<std::string> withRows(std::vector<std::string> head, const std::vector<std::string>& rows) {
    head.insert(head.end(), rows.begin(), rows.end());
    return head;
}

}  // namespace

TEST_F(TrailmatePanelTest, ControlsArePlacedByTheirRules) {
    MotionInstance instance(module.handler, followerID);
    EXPECT_EQ(openPanel(instance,
                        [](ToolkitPanel& panel, const TrailmateControls& c) {
                            EXPECT_EQ(panel.title, "Trailmate - Animation Control Version 1.0");
                            EXPECT_EQ(panel.openFlags, 5);
                            // Seven controls stand outside the rows (leader, world, time delay,
                            // randomize, path delay, align and header), and nine rows have four
                            // each: 7 + 36 = 43.
                            EXPECT_EQ(panel.controls.size(), 43u);
                            EXPECT_EQ(c.leader->itemKind, 5);
                            expectRightOf(*c.world, *c.leader);
                            // The delay fields line up under the leader list's field.
                            int edge = c.leader->x + c.leader->labelWidth;
                            expectFieldAt(*c.timeDelay, edge);
                            expectRowBelow(*c.timeDelay, *c.leader);
                            expectRightOf(*c.randomize, *c.timeDelay);
                            expectFieldAt(*c.pathDelay, edge);
                            expectRowBelow(*c.pathDelay, *c.timeDelay);
                            expectRightOf(*c.align, *c.pathDelay);
                            expectRowBelow(*c.header, *c.pathDelay);

                            // Moves down with the loop: the first row is measured against the
                            // header, each later one against the last field of the row before it.
                            const ToolkitControl* above = c.header;
                            for (const TrailmateRowControls& row : c.rows) {
                                expectRowBelow(*row.label, *above);
                                EXPECT_EQ(row.source->y, row.label->y);
                                EXPECT_EQ(row.source->x, c.rows[0].source->x) << "under the first row's popup";
                                expectRightOf(*row.multiplier, *row.source);
                                expectRightOf(*row.addend, *row.multiplier);
                                // The popups set only their choices: the width word is the item list's 5.
                                EXPECT_EQ(row.source->describedWidth, 5);
                                // No source, then the nine channels, which is why a choice is a
                                // source's number plus 1.
                                EXPECT_EQ(row.source->textCount(), 10);
                                above = row.addend;
                            }
                            expectRightOf(*c.rows[0].source, *c.rows[0].label);

                            // Shorter by twice a popup's height than the toolkit made it.
                            ASSERT_TRUE(panel.heightSet.has_value());
                            // The height the module set is taken away for a moment so that
                            // height() gives the toolkit's own figure to compare with. It is put
                            // back so that the panel goes on as the module left it.
                            std::optional<int> set = panel.heightSet;
                            panel.heightSet.reset();
                            EXPECT_EQ(*set, panel.height() - 2 * c.rows[0].source->height);
                            panel.heightSet = set;

                            // Only the popups have a callback, each with its own row as user data.
                            std::vector<void*> rowData;
                            for (const auto& control : panel.controls) {
                                bool popup = control->typeName == "PopupControl";
                                EXPECT_EQ(control->eventCallback != nullptr, popup) << control->label;
                                if (popup) rowData.push_back(control->userData);
                            }
                            // std::unique finds only equal neighbours, so the pointers must be
                            // sorted first. Two popups sharing one row's data would shorten the
                            // range and fail the check.
                            std::sort(rowData.begin(), rowData.end());
                            EXPECT_EQ(std::unique(rowData.begin(), rowData.end()), rowData.end());
                        }),
              0);
}

TEST_F(TrailmatePanelTest, OpensOnTheInstancesValues) {
    Block block;
    block.mask = 0x295;  // rows 0, 2, 4 and 7, world coordinates
    block.sources = {8, 1, 2, 3, 3, 5, 6, 6, 8};
    block.delays = "TimeSlip -0.5000 Randomize 1.0000 PathSlip 2.0000 Align";
    // Every row has its own multiplier and addend, so a value shown in the wrong row is noticed.
    block.multipliers = {1.5, 2, 3, 4, 5, 6, 7, 8, 9};
    block.addends = {-1, -2, -3, -4, -5, -6, -7, -8, -9};
    // The choice is the source plus 1 where the row's bit is set, and 0 where it is not. Row 0 has
    // source 8 and shows 9; row 4 has source 3 and shows 4; row 1 has source 1 but no bit, so it
    // shows 0.
    const int popups[9] = {9, 0, 3, 0, 4, 0, 0, 7, 0};
    MotionInstance instance(module.handler, followerID);
    instance.load(block.lines());
    openPanel(instance, [&](ToolkitPanel&, const TrailmateControls& c) {
        EXPECT_EQ(c.leader->integer, 0) << "a leader known only by its name shows no item";
        EXPECT_EQ(c.leader->shownValue(), "(none)");
        EXPECT_EQ(c.world->integer, 1);
        EXPECT_EQ(c.align->integer, 1);
        EXPECT_DOUBLE_EQ(c.timeDelay->number, -0.5);
        EXPECT_DOUBLE_EQ(c.randomize->number, 1.0);
        EXPECT_DOUBLE_EQ(c.pathDelay->number, 2.0);
        for (int i = 0; i < 9; ++i) {
            const TrailmateRowControls& row = c.rows[i];
            EXPECT_EQ(row.source->integer, popups[i]) << "row " << i;
            // The numbers are checked in the rows without a source as well: ghosting a field
            // doesn't blank it.
            EXPECT_DOUBLE_EQ(row.multiplier->number, block.multipliers[i]) << "row " << i;
            EXPECT_DOUBLE_EQ(row.addend->number, block.addends[i]) << "row " << i;
            EXPECT_EQ(row.multiplier->ghosted, popups[i] == 0) << "row " << i;
            EXPECT_EQ(row.addend->ghosted, popups[i] == 0) << "row " << i;
        }
    });
    // Once evaluated, the leader is known by its identifier too.
    evaluate(instance, 0.5);
    openPanel(instance, [&](ToolkitPanel&, const TrailmateControls& c) {
        EXPECT_EQ(static_cast<ItemID>(c.leader->integer), leaderID);
        EXPECT_EQ(c.leader->shownValue(), "Leader");
    });
}

TEST_F(TrailmatePanelTest, ChoosingNoSourceGhostsTheRowsNumbers) {
    MotionInstance instance(module.handler, followerID);
    openPanel(instance, [](ToolkitPanel&, const TrailmateControls& c) {
        // The choice has to act at once, while the panel is open, through the popup's callback.
        // Looking at all nine rows shows that the callback touches its own row and no other.
        ASSERT_TRUE(c.rows[3].source->choose(0));
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(c.rows[i].multiplier->ghosted, i == 3) << "row " << i;
            EXPECT_EQ(c.rows[i].addend->ghosted, i == 3) << "row " << i;
        }
        // Choosing any source again must bring back both fields, not just the multiplier.
        ASSERT_TRUE(c.rows[3].source->choose(5));
        EXPECT_FALSE(c.rows[3].multiplier->ghosted);
        EXPECT_FALSE(c.rows[3].addend->ghosted);
    });
}

TEST_F(TrailmatePanelTest, ConfirmedPanelWritesEveryValue) {
    MotionInstance instance(module.handler, followerID);
    instance.load(Block{}.lines());
    // The load before this gives known values, so whatever differs in the saved lines was put
    // there by the panel.
    std::vector<std::string> saved = confirmed(instance, [](ToolkitPanel&, const TrailmateControls& c) {
        ASSERT_TRUE(c.world->press());
        ASSERT_TRUE(c.align->press());
        ASSERT_TRUE(c.pathDelay->enter(1.5));
        ASSERT_TRUE(c.timeDelay->enter(0.25));
        // Row 1 to none keeps the numbers entered before.
        ASSERT_TRUE(c.rows[1].multiplier->enter(2.5));
        ASSERT_TRUE(c.rows[1].addend->enter(7));
        // Chosen after the two numbers are entered, because having no source ghosts both fields
        // and a ghosted field takes no input.
        ASSERT_TRUE(c.rows[1].source->choose(0));
        ASSERT_TRUE(c.rows[0].source->choose(9));  // "ZSc"
        ASSERT_TRUE(c.rows[4].source->choose(1));  // "X"
    });
    // Row 1's bit is cleared; its source stays until a load makes it 0.
    EXPECT_EQ(saved, withRows({"Trailmate Leader", "Channels 1021  8 1 2  3 0 5  6 7 8",
                               "TimeSlip 0.2500 Randomize 0.0000 PathSlip 1.5000 Align"},
                              {kUnitScale, "Scale 2.5000 Add 7.0000", kUnitScale, kUnitScale, kUnitScale, kUnitScale,
                               kUnitScale, kUnitScale, kUnitScale}));
}

TEST_F(TrailmatePanelTest, ConfirmingDrawsTheRandomDelayAnew) {
    // One generator through the steps: each load with Randomize 1 draws too.
    struct Step {
        const char* why;
        const char* loadedRandomize;
        double entered;  // < 0: Randomize left as it is
        double delay;
    };
    // The draws are counted across the steps. The first step loads Randomize 0, so its
    // confirmation takes draw 0. The second step's load takes draw 1, and confirming with 0 takes
    // none. The third step's load takes draw 2 and its confirmation draw 3. A step added or moved
    // changes the indexes of those after it.
    const Step steps[] = {
        {"Randomize 2 draws an offset in [0, 2)", "0.0000", 2.0, 2.0 * kDraws[0]},
        {"Randomize 0 resets the offset to 0", "1.0000", 0.0, 0.0},
        {"Randomize 1 left as it is draws the next offset", "1.0000", -1.0, kDraws[3]},
    };
    ASSERT_EQ(followerID, 0x1001u);
    // At one unit a second the leader's X equals the time at which it is sampled, so the delay can
    // be read from the follower's position.
    moveLeader({1.0, 0.0, 0.0});
    // The same instance goes through all the steps, so an offset left from one step would show up
    // in the next. That is what the second step looks for.
    MotionInstance instance(module.handler, followerID);
    for (const Step& s : steps) {
        Block block;
        block.delays = std::string("TimeSlip 0.0000 Randomize ") + s.loadedRandomize + " PathSlip 0.0000";
        instance.load(block.lines());
        confirmed(instance, [&](ToolkitPanel&, const TrailmateControls& c) {
            if (s.entered >= 0) {
                ASSERT_TRUE(c.randomize->enter(s.entered));
            }
        });
        // Measured at 10 seconds, well beyond the largest offset of 2, so the sampling time isn't
        // held at 0 and the whole delay can be seen.
        EXPECT_NEAR(delayAt(instance, 10.0), s.delay, 2e-6) << s.why;
    }
}

TEST_F(TrailmatePanelTest, NegativeTimeDelayFollowsAhead) {
    moveLeader({1.0, 0.0, 0.0});
    MotionInstance instance(module.handler, followerID);
    instance.load(Block{}.lines());
    std::vector<std::string> saved = confirmed(
        instance, [](ToolkitPanel&, const TrailmateControls& c) { ASSERT_TRUE(c.timeDelay->enter(-0.5)); });
    // The third line of the save holds the delays. The sign has to survive both the field and the
    // text.
    EXPECT_EQ(saved[2], "TimeSlip -0.5000 Randomize 0.0000 PathSlip 0.0000");
    EXPECT_NEAR(delayAt(instance, 1.0), -0.5, 1e-9) << "the leader is sampled half a second ahead";
}

TEST_F(TrailmatePanelTest, ChosenLeaderNamesTheDescription) {
    // Longer than the module keeps, so the name has to be cut on its way from the panel into the
    // instance.
    const std::string longName = testing_support::longItemName(300);
    const ItemID longID = module.host.scene.add(kItemObject, longName).id;
    struct Case {
        const char* why;
        bool choose;
        ItemID chosen;
        std::string name;
        ItemID followed;
    };
    // In the first case the leader list shows no item because nothing has been evaluated yet.
    // Confirming must not take that 0 for a choice of no leader and wipe out the loaded name. The
    // 246 characters kept here are fewer than the 256 kept when a name is fetched after an
    // identifier change.
    const Case cases[] = {
        {"a leader known only by name keeps it and is followed still", false, 0, "Leader", leaderID},
        {"a chosen camera", true, camID, "Cam", camID},
        {"a 300-character name keeps its first 246", true, longID, longName.substr(0, 246), longID},
    };
    for (const Case& c : cases) {
        MotionInstance instance(module.handler, followerID);
        instance.load(Block{}.lines());
        std::vector<std::string> saved = confirmed(instance, [&](ToolkitPanel&, const TrailmateControls& controls) {
            // Holds for every case before anything is chosen, as each instance is new and has been
            // loaded but not evaluated.
            EXPECT_EQ(controls.leader->integer, 0) << c.why;
            if (c.choose) {
                ASSERT_TRUE(controls.leader->choose(static_cast<int>(c.chosen)));
            }
        });
        EXPECT_EQ(saved[0], "Trailmate " + c.name) << c.why;
        EXPECT_EQ(module.handler.description(instance.get()), "Following  " + c.name) << c.why;
        // For the leader known by name, this is where its identifier is found. For the long name
        // the identifier from the panel must last through it, since the cut name is no longer the
        // item's full name.
        evaluate(instance, 0.5);
        EXPECT_EQ(module.handler.useItems(instance.get())[0], c.followed) << c.why;
    }
}

TEST_F(TrailmatePanelTest, GhostedNumbersChangeNothing) {
    Block block;
    // All nine channel bits, 0x1FF, without bit 1, which saves as 509.
    block.mask = 0x1FD;  // row 1 has no source
    block.multipliers[1] = 3;
    block.addends[1] = 4;
    MotionInstance instance(module.handler, followerID);
    instance.load(block.lines());
    openPanel(instance, [](ToolkitPanel&, const TrailmateControls& c) {
        // With the toolkit as it stands the field refuses the number, so the module isn't put to
        // the test until the setting below lets the input through.
        EXPECT_FALSE(c.rows[1].multiplier->enter(9)) << "the toolkit takes no input on a ghosted field";
    });
    // A host that still hands the user's input on to ghosted fields.
    module.host.panels.ghostedTakeInput = true;
    struct Case {
        const char* why;
        int source;  // what row 1 is left on
        const char* channels;
    };
    // Both cases use the same instance, so the second starts from what the first confirmed. Row 1
    // was loaded without its bit, which is why its source is saved as 0. Choice 2 then makes the
    // source 1 and raises the mask from 509 to 511.
    const Case cases[] = {
        {"left without a source", 0, "Channels 509  0 0 2  3 4 5  6 7 8"},
        {"given a source after", 2, "Channels 511  0 1 2  3 4 5  6 7 8"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> saved = confirmed(instance, [&](ToolkitPanel&, const TrailmateControls& controls) {
            const TrailmateRowControls& row = controls.rows[1];
            // Both numbers are entered while the row is still ghosted; the source is chosen
            // afterwards, so in the second case they reach the confirmation through fields that
            // are active again.
            ASSERT_TRUE(row.multiplier->enter(9));
            ASSERT_TRUE(row.addend->enter(8));
            ASSERT_TRUE(row.source->choose(c.source));
            // Choosing a source puts the instance's own 3 back into the field in place of the 9.
            // Without a source the 9 stays visible, and it is the confirmation that must pass it
            // over.
            EXPECT_DOUBLE_EQ(row.multiplier->number, c.source ? 3.0 : 9.0) << c.why;
        });
        EXPECT_EQ(saved[1], c.channels) << c.why;
        // Index 4 is row 1, after the three head lines and row 0. Neither the 9 nor the 8 may
        // arrive here, whichever way the row was left.
        EXPECT_EQ(saved[4], "Scale 3.0000 Add 4.0000") << c.why;
    }
}

TEST_F(TrailmatePanelTest, PanelClosedWithoutConfirmingChangesNothing) {
    moveLeader({1.0, 0.0, 0.0});
    Block block;
    // With Randomize at 1 the load draws an offset, so there is a random delay that a careless
    // cancel could replace.
    block.delays = "TimeSlip 0.0000 Randomize 1.0000 PathSlip 0.0000";
    MotionInstance instance(module.handler, followerID);
    instance.load(block.lines());
    const std::vector<std::string> before = instance.save();
    // Taken before the panel opens, as the reference for the last check. The evaluation also
    // resolves the leader, so the panel opens on an item and not on a bare name.
    const double delay = delayAt(instance, 10.0);
    openPanel(instance, [&](ToolkitPanel& panel, const TrailmateControls& c) {
        ASSERT_TRUE(c.leader->choose(static_cast<int>(camID)));
        ASSERT_TRUE(c.world->press());
        ASSERT_TRUE(c.align->press());
        ASSERT_TRUE(c.timeDelay->enter(3));
        ASSERT_TRUE(c.randomize->enter(2));
        ASSERT_TRUE(c.pathDelay->enter(1));
        // Every row is changed, with the numbers before the source, because choosing none would
        // ghost the fields and they would refuse the input.
        for (const TrailmateRowControls& row : c.rows) {
            ASSERT_TRUE(row.multiplier->enter(5));
            ASSERT_TRUE(row.addend->enter(6));
            ASSERT_TRUE(row.source->choose(0));
        }
        // Ends the panel without confirming, after every kind of control has been changed, so a
        // value written to the instance by a callback would be found below.
        panel.cancel();
    });
    // Compares every saved line, which covers the leader, mask, sources, delays and row numbers.
    // The offset drawn for Randomize is not in those lines and needs its own check.
    EXPECT_EQ(instance.save(), before);
    EXPECT_EQ(module.handler.description(instance.get()), std::string("Following  Leader"));
    EXPECT_DOUBLE_EQ(delayAt(instance, 10.0), delay) << "no new random delay";
}
