// The cycling panel, driven as a user would through the stand-in toolkit.
#include <string>
#include <vector>

#include "tests/module_files/rotaval/rotaval_panel_fixture.h"
#include "tests/support/motion/named_items.h"
#include "tests/support/motion/panel_placement_checks.h"

using namespace rotaval_test;
using plughost::ToolkitControl;
using plughost::ToolkitPanel;
using testing_support::expectFieldAt;
using testing_support::expectRightOf;
using testing_support::expectRowBelow;
using testing_support::MotionInstance;

// Positions are compared between neighbouring controls, not with fixed coordinates: moving the
// whole panel passes, while a changed gap, row or order fails. The checks run inside the lambda
// because they need the controls of the open panel, and the outer comparison expects openPanel
// itself to return 0.
TEST_F(RotavalPanelTest, ControlsArePlacedByTheirRules) {
    MotionInstance instance(module.handler, cyclerID);
    EXPECT_EQ(openPanel(instance,
                        [](ToolkitPanel& panel, const RotavalControls& c) {
                            EXPECT_EQ(panel.title, "Rotaval - Animation Control    Version 1.0");
                            EXPECT_EQ(panel.openFlags, 7);
                            EXPECT_EQ(panel.controls.size(), 18u);
                            // Walks along the row: X must stand right of Enable, Y right of X, and
                            // so on to Zsc. Moving left on after each check is what makes this a
                            // chain; without it the buttons would each be compared with Enable.
                            const ToolkitControl* left = c.enable;
                            for (const ToolkitControl* button : c.channels) {
                                EXPECT_EQ(button->typeName, "BoolButtonControl");
                                expectRightOf(*button, *left);
                                left = button;
                            }
                            EXPECT_EQ(c.cycleFrom->x, c.enable->x + 16);
                            expectRowBelow(*c.cycleFrom, *c.enable);
                            expectRightOf(*c.cycleTo, *c.cycleFrom);

                            // The field edge E: where Cycle From's field begins.
                            int edge = c.cycleFrom->x + c.cycleFrom->labelWidth;
                            // The labels in front of these fields may differ in width, so the
                            // fields' left edges are compared and not the controls' own x.
                            for (const ToolkitControl* aligned : {c.controller, c.rangeFrom, c.endBehaviour})
                                expectFieldAt(*aligned, edge);
                            expectRowBelow(*c.controller, *c.cycleFrom);
                            expectRightOf(*c.controllerChannel, *c.controller);
                            expectRowBelow(*c.rangeFrom, *c.controller);
                            expectRightOf(*c.rangeTo, *c.rangeFrom);
                            // End Behavior and World Coordinates share the last row; World
                            // keeps the x it took right of End Behavior beside Range To.
                            expectRowBelow(*c.endBehaviour, *c.rangeFrom);
                            EXPECT_EQ(c.world->y, c.endBehaviour->y);
                            EXPECT_EQ(c.world->x, c.rangeTo->x + c.rangeTo->width + c.endBehaviour->width + 32);

                            EXPECT_EQ(c.controllerChannel->describedWidth, 100);
                            EXPECT_EQ(c.controllerChannel->textCount(), 14);
                            EXPECT_EQ(c.endBehaviour->describedWidth, 100);
                            EXPECT_EQ(c.endBehaviour->textCount(), 3);
                            EXPECT_EQ(c.controller->itemKind, 5);
                            // Goes through the panel's full control list instead of the named
                            // pointers, so a control added later is covered too.
                            for (const auto& control : panel.controls) {
                                EXPECT_EQ(control->eventCallback, nullptr)
                                    << control->label << ": no control has a callback";
                                EXPECT_EQ(control->drawCallback, nullptr) << control->label;
                            }
                        }),
              0);
}

// Nothing is confirmed here. The test reads only how loaded values are turned into what the
// controls show: bits into buttons, a name into an item, seconds into frames and radians into
// degrees.
TEST_F(RotavalPanelTest, OpensOnTheInstancesValues) {
    // Has to be set before the panel opens, because the stored seconds are shown as frames at this
    // rate: 0.5 * 24 = 12 and 1.5 * 24 = 36.
    module.host.scene.info.framesPerSecond = 24;
    MotionInstance instance(module.handler, cyclerID);
    // 0x619 has bits 0, 3, 4, 9 and 10 set. Bits 0 to 8 belong to the nine channel buttons in
    // order and bit 9 to World Coordinates.
    const unsigned mask = 0x619;  // X, H, P, world coordinates and a bit the panel does not show
    instance.load(Block{
        .mask = mask, .channel = 3, .end = 2, .cycleStart = 0.5, .cycleEnd = 1.5, .range = "Range 0.000 to 90.000"}
                      .lines());
    openPanel(instance, [&](ToolkitPanel&, const RotavalControls& c) {
        EXPECT_EQ(c.enable->integer, 1);
        EXPECT_EQ(static_cast<ItemID>(c.controller->integer), driverID) << "the controller is found by its name";
        EXPECT_EQ(c.controller->shownValue(), "Driver");
        EXPECT_EQ(c.controllerChannel->shownValue(), "  Heading Angle  ");
        EXPECT_EQ(c.endBehaviour->shownValue(), "Ping-Pong");
        EXPECT_DOUBLE_EQ(c.cycleFrom->number, 12.0);
        EXPECT_DOUBLE_EQ(c.cycleTo->number, 36.0);
        // Stored as 0 and 1.5707963 radians, shown in degrees.
        EXPECT_DOUBLE_EQ(c.rangeFrom->number, 0.0);
        // The 90 degrees have been to radians and back by now, so the number is compared with a
        // tolerance while the text must read exactly 90.
        EXPECT_NEAR(c.rangeTo->number, 90.0, 1e-4);
        EXPECT_EQ(c.rangeTo->shownValue(), "90");
        // Tests the buttons that must be off as well as those that must be on, so a mask shifted
        // by one bit would fail here.
        for (int channel = 0; channel < 9; ++channel)
            EXPECT_EQ(c.channels[channel]->integer, static_cast<int>((mask >> channel) & 1)) << channel;
        EXPECT_EQ(c.world->integer, 1);
    });
}

// The instance stores seconds and the panel shows frames, so frame = time * rate on opening and
// time = frame / rate on confirming. The rate last read outlives the panel, which is what the
// later steps rely on.
TEST_F(RotavalPanelTest, CycleFramesAreTimesAtThePanelsFrameRate) {
    // The frame rate is the module's: each step opens a panel on what the last left.
    struct Step {
        const char* why;
        std::function<void(plughost::Host&)> arrange;
        // Comes from the previous step's saved To at the rate now in force. After step one saves
        // 1.5 seconds, step two opens at 24 frames per second and shows 1.5 * 24 = 36.
        double shownTo;   // Cycle To as the panel opens
        double from, to;  // entered
        const char* times;
    };
    // The order of the steps matters. The first must run while the module has not yet read a scene
    // rate, and the last two need the 24 that the second one brought in. They also share one
    // instance, so reordering or removing a step changes the next shownTo.
    const Step steps[] = {
        {"without LW Scene Info a new module counts 30 frames per second",
         [](plughost::Host& h) { h.services.withdraw("LW Scene Info"); }, 30, 15, 45, "Times 0.5000 to 1.5000"},
        {"at 24 frames per second, frames 0 to 24 are 0 to 1 second",
         [](plughost::Host& h) {
             h.services.offer("LW Scene Info", &h.scene.info);
             h.scene.info.framesPerSecond = 24;
         },
         36, 0, 24, "Times 0.0000 to 1.0000"},
        {"a scene rate of 0 leaves the module's 24", [](plughost::Host& h) { h.scene.info.framesPerSecond = 0; }, 24, 0,
         48, "Times 0.0000 to 2.0000"},
        {"and so does a scene without LW Scene Info", [](plughost::Host& h) { h.services.withdraw("LW Scene Info"); },
         48, 12, 24, "Times 0.5000 to 1.0000"},
    };
    // Created once, outside the loop, so that each step starts from the times the one before
    // confirmed. With no block loaded it begins at 0 to 1 second, hence the 30 frames of the first
    // step.
    MotionInstance instance(module.handler, cyclerID);
    for (const Step& s : steps) {
        s.arrange(module.host);
        // confirmed gives back the saved lines, of which index 2 is the Times line. An ASSERT that
        // fails inside the lambda leaves only the lambda, so the comparisons after it still run.
        std::vector<std::string> saved = confirmed(instance, [&](ToolkitPanel&, const RotavalControls& c) {
            EXPECT_DOUBLE_EQ(c.cycleTo->number, s.shownTo) << s.why;
            ASSERT_TRUE(c.cycleFrom->enter(s.from));
            ASSERT_TRUE(c.cycleTo->enter(s.to));
        });
        EXPECT_EQ(saved[2], s.times) << s.why;
    }
}

// Changing the controller channel in an open panel does not change the unit of the range fields.
// They are read back in the unit they were filled with, and only the next save or opening uses the
// new channel's unit.
TEST_F(RotavalPanelTest, RangeIsConvertedByTheChannelThePanelOpenedWith) {
    struct Case {
        const char* why;
        Block block;
        int chosen;
        std::vector<std::string> saved;
        double shownTo;  // Range To when the panel opens again
    };
    // In the first case the fields were filled for Position X, so 1 is stored as it stands;
    // Heading then reads it as 1 radian and saves 57.296 degrees. In the second they were filled
    // for Heading, so 90 is stored as 1.5708 radians, and Position X saves that number without
    // conversion.
    const Case cases[] = {
        {"Position X to Heading keeps 0 to 1, now radians",
         Block{},
         3,
         {"Rotaval Driver", "Channels 511 3 1", "Times 0.0000 to 1.0000", "Range 0.000 to 57.296"},
         57.29578},
        {"Heading to Position X takes the degrees shown as radians",
         Block{.channel = 3, .range = "Range 0.000 to 90.000"},
         0,
         {"Rotaval Driver", "Channels 511 0 1", "Times 0.0000 to 1.0000", "Range 0.0000 to 1.5708"},
         1.5707963},
    };
    for (const Case& c : cases) {
        MotionInstance instance(module.handler, cyclerID);
        instance.load(c.block.lines());
        EXPECT_EQ(confirmed(instance,
                            [&](ToolkitPanel&, const RotavalControls& controls) {
                                ASSERT_TRUE(controls.controllerChannel->choose(c.chosen));
                            }),
                  c.saved)
            << c.why;
        // Opens again on the same instance, not on one loaded from the saved text. The text is
        // rounded to 57.296, which is further from 57.29578 than the tolerance of 1e-5 allows.
        openPanel(instance, [&](ToolkitPanel&, const RotavalControls& controls) {
            EXPECT_DOUBLE_EQ(controls.rangeFrom->number, 0.0) << c.why;
            EXPECT_NEAR(controls.rangeTo->number, c.shownTo, 1e-5) << c.why;
        });
    }
}

TEST_F(RotavalPanelTest, ChosenControllerNamesTheDescription) {
    const std::string longName = testing_support::longItemName(150);
    // The item must be in the scene before the cases are built, because they hold its identifier.
    const ItemID longID = module.host.scene.add(kItemObject, longName).id;
    struct Case {
        const char* why;
        ItemID chosen;
        std::string name;
        ItemID used;
    };
    // The identifier follows the choice, not the name. The cut name of the first case no longer
    // equals the item's full name, yet that item is used. In the last case the name Driver stays
    // and such an item exists, yet the identifier is 0.
    const Case cases[] = {
        {"a 150-character name keeps its first 110", longID, longName.substr(0, 110), longID},
        {"a light", lampID, "Lamp", lampID},
        {"no item: the host names none, the stored name stays", 0, "Driver", 0},
    };
    for (const Case& c : cases) {
        MotionInstance instance(module.handler, cyclerID);
        instance.load(Block{}.lines());
        std::vector<std::string> saved = confirmed(instance, [&](ToolkitPanel&, const RotavalControls& controls) {
            ASSERT_TRUE(controls.controller->choose(static_cast<int>(c.chosen)));
        });
        EXPECT_EQ(module.handler.description(instance.get()), "Rotaval " + c.name) << c.why;
        EXPECT_EQ(saved[0], "Rotaval " + c.name) << c.why;
        EXPECT_EQ(module.handler.useItems(instance.get())[0], c.used) << c.why;
    }
}

TEST_F(RotavalPanelTest, OnlyAConfirmedPanelChangesTheInstance) {
    // Standing still, the controller has a path length of 0, the lower end of the loaded range.
    // That maps to the start of the cycle, which the cancelled run looks for at the end.
    driver().position.constant = {0.0, 0.0, 0.0};
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        MotionInstance instance(module.handler, cyclerID);
        // Path length, range 0 to 1.5, cycle 0 to 1 s; a mask bit the panel does not show.
        instance.load(Block{.mask = 0x5FF, .channel = 9, .range = "Range 0.0000 to 1.5000"}.lines());
        // Taken from the instance and not from the loaded block, so the comparison after
        // cancelling does not depend on how the text is normalised on saving.
        const std::vector<std::string> before = instance.save();
        openPanel(instance, [&](ToolkitPanel& panel, const RotavalControls& c) {
            // A loaded instance opens with Enable on, so this press switches it off. The saved
            // lines have no field for it, which is why both branches also evaluate the instance.
            ASSERT_TRUE(c.enable->press());
            ASSERT_TRUE(c.channels[0]->press());
            ASSERT_TRUE(c.channels[8]->press());
            ASSERT_TRUE(c.world->press());
            ASSERT_TRUE(c.endBehaviour->choose(0));
            ASSERT_TRUE(c.controller->choose(static_cast<int>(lampID)));
            ASSERT_TRUE(c.controllerChannel->choose(13));
            ASSERT_TRUE(c.rangeFrom->enter(-1));
            ASSERT_TRUE(c.rangeTo->enter(4));
            // Frames at 30 per second: 6 / 30 = 0.2 and 54 / 30 = 1.8 seconds, as the confirmed
            // save expects.
            ASSERT_TRUE(c.cycleFrom->enter(6));
            ASSERT_TRUE(c.cycleTo->enter(54));
            if (confirm) panel.confirm();
        });
        if (confirm) {
            // Bits 0-8 from the buttons, 9 from World Coordinates, bit 10 as it
            // was: 0x5FF without X and Zsc, with world coordinates, is 1790.
            EXPECT_EQ(instance.save(), (std::vector<std::string>{"Rotaval Lamp", "Channels 1790 13 0",
                                                                 "Times 0.2000 to 1.8000", "Range -1.0000 to 4.0000"}));
            SCOPED_TRACE("switched off, the item keeps its own motion");
            expectPlayedAt(evaluate(instance, 0.7), 0.7);
        } else {
            // Equal lines do not show whether Enable was left alone. The evaluation below does: if
            // the cancelled press had taken effect, the item would play its own motion at 0.7
            // instead of 0.
            EXPECT_EQ(instance.save(), before);
            SCOPED_TRACE("a controller standing still plays the cycle's start");
            expectPlayedAt(evaluate(instance, 0.7), 0.0);
        }
    }
}
