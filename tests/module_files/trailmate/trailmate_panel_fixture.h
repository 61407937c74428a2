// LW_Trailmate's panel opened through the module file on the stand-in
// toolkit, over the scene of TrailmateTest.
#pragma once

#include "tests/support/motion/panel_player.h"
#include "tests/module_files/trailmate/trailmate_fixture.h"

namespace trailmate_test {

struct TrailmateRowControls {
    plughost::ToolkitControl *label, *source, *multiplier, *addend;
};

struct TrailmateControls {
    plughost::ToolkitControl *leader, *world, *timeDelay, *randomize, *pathDelay, *align, *header;
    TrailmateRowControls rows[9];
};

inline bool findTrailmateControls(const plughost::ToolkitPanel& panel, TrailmateControls& c) {
    for (int i = 0; i < 9; ++i) {
        // The header is the first text control; each row has one more.
        TrailmateRowControls& row = c.rows[i];
        row = {panel.findType("TextControl", i + 1), panel.findType("PopupControl", i), panel.find("x", i),
               panel.find(")   +", i)};
        if (!testing_support::allFound({row.label, row.source, row.multiplier, row.addend})) return false;
    }
    c.leader = panel.find("Item To Follow");
    c.world = panel.find("World Coordinates");
    c.timeDelay = panel.find("Time Delay");
    c.randomize = panel.find("Randomize");
    c.pathDelay = panel.find("Path Delay");
    c.align = panel.find("Align to Path");
    c.header = panel.find("Channel:");
    return testing_support::allFound({c.leader, c.world, c.timeDelay, c.randomize, c.pathDelay, c.align, c.header});
}

class TrailmatePanelTest : public TrailmateTest, public testing_support::PanelPlayer<TrailmateControls> {
public:
    TrailmatePanelTest() : PanelPlayer{module, findTrailmateControls} {}

    // How far behind the leader the follower is: the leader moves along X at
    // unit speed, the follower takes its X.
    double delayAt(const testing_support::MotionInstance& instance, double time) {
        return time - evaluate(instance, time).position[0];
    }
};

}  // namespace trailmate_test
