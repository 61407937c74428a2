// LW_Rotaval's panel opened through the module file on the stand-in toolkit,
// over the scene of RotavalTest.
#pragma once

#include <functional>

#include "tests/rotaval/rotaval_fixture.h"

namespace rotaval_test {

struct RotavalControls {
    plughost::ToolkitControl* enable;
    plughost::ToolkitControl* channels[9];
    plughost::ToolkitControl *cycleFrom, *cycleTo, *controller, *controllerChannel, *rangeFrom, *rangeTo,
        *endBehaviour, *world;
};

using RotavalUser = std::function<void(plughost::ToolkitPanel&, const RotavalControls&)>;

class RotavalPanelTest : public RotavalTest {
public:
    // Opens the panel on the instance; `user` plays the user while it is open,
    // with every control found. Returns what the interface activation returns.
    int openPanel(const testing_support::MotionInstance& instance, const RotavalUser& user) {
        return module.openPanel(instance.get(), [&](plughost::ToolkitPanel& panel) {
            static const char* const kButtons[9] = {"X", "Y", "Z", "H", "P", "B", "Xsc", "Ysc", "Zsc"};
            RotavalControls c{};
            c.enable = panel.find("Enable");
            for (int i = 0; i < 9; ++i) c.channels[i] = panel.find(kButtons[i]);
            c.cycleFrom = panel.find("Cycle Frames:  From");
            c.cycleTo = panel.find("To", 0);
            c.controller = panel.find("Cycle Controller");
            c.controllerChannel = panel.findType("PopupControl", 0);
            c.rangeFrom = panel.find("Controller Range: From");
            c.rangeTo = panel.find("To", 1);
            c.endBehaviour = panel.find("End Behavior");
            c.world = panel.find("World Coordinates");
            std::vector<plughost::ToolkitControl*> all{c.enable,     c.cycleFrom, c.cycleTo, c.controller,
                                                       c.controllerChannel, c.rangeFrom, c.rangeTo,
                                                       c.endBehaviour, c.world};
            all.insert(all.end(), std::begin(c.channels), std::end(c.channels));
            for (plughost::ToolkitControl* control : all) {
                if (!control) {
                    ADD_FAILURE() << "a rotaval control is missing";
                    return;
                }
            }
            user(panel, c);
        });
    }

    // The instance's saved lines after a panel that `user` played and confirmed.
    std::vector<std::string> confirmed(const testing_support::MotionInstance& instance, const RotavalUser& user) {
        openPanel(instance, [&](plughost::ToolkitPanel& panel, const RotavalControls& c) {
            user(panel, c);
            panel.confirm();
        });
        return instance.save();
    }
};

}  // namespace rotaval_test
