// LW_Trailmate's panel opened through the module file on the stand-in
// toolkit, over the scene of TrailmateTest.
#pragma once

#include <functional>

#include "tests/trailmate/trailmate_fixture.h"

namespace trailmate_test {

struct TrailmateRowControls {
    plughost::ToolkitControl *label, *source, *multiplier, *addend;
};

struct TrailmateControls {
    plughost::ToolkitControl *leader, *world, *timeDelay, *randomize, *pathDelay, *align, *header;
    TrailmateRowControls rows[9];
};

using TrailmateUser = std::function<void(plughost::ToolkitPanel&, const TrailmateControls&)>;

class TrailmatePanelTest : public TrailmateTest {
public:
    // Opens the panel on the instance; `user` plays the user while it is open,
    // with every control found. Returns what the interface activation returns.
    int openPanel(const testing_support::MotionInstance& instance, const TrailmateUser& user) {
        return module.openPanel(instance.get(), [&](plughost::ToolkitPanel& panel) {
            TrailmateControls c{panel.find("Item To Follow"), panel.find("World Coordinates"),
                                panel.find("Time Delay"),     panel.find("Randomize"),
                                panel.find("Path Delay"),     panel.find("Align to Path"),
                                panel.find("Channel:"),       {}};
            std::vector<plughost::ToolkitControl*> all{c.leader,    c.world, c.timeDelay, c.randomize,
                                                       c.pathDelay, c.align, c.header};
            for (int i = 0; i < 9; ++i) {
                // The header is the first text control; each row has one more.
                c.rows[i] = {panel.findType("TextControl", i + 1), panel.findType("PopupControl", i),
                             panel.find("x", i), panel.find(")   +", i)};
                all.insert(all.end(), {c.rows[i].label, c.rows[i].source, c.rows[i].multiplier, c.rows[i].addend});
            }
            for (plughost::ToolkitControl* control : all) {
                if (!control) {
                    ADD_FAILURE() << "a trailmate control is missing";
                    return;
                }
            }
            user(panel, c);
        });
    }

    // The instance's saved lines after a panel that `user` played and confirmed.
    std::vector<std::string> confirmed(const testing_support::MotionInstance& instance, const TrailmateUser& user) {
        openPanel(instance, [&](plughost::ToolkitPanel& panel, const TrailmateControls& c) {
            user(panel, c);
            panel.confirm();
        });
        return instance.save();
    }

    // How far behind the leader the follower is: the leader moves along X at
    // unit speed, the follower takes its X.
    double delayAt(const testing_support::MotionInstance& instance, double time) {
        return time - evaluate(instance, time).position[0];
    }
};

}  // namespace trailmate_test
