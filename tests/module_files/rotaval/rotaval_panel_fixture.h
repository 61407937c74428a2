// LW_Rotaval's panel opened through the module file on the stand-in toolkit,
// over the scene of RotavalTest.
#pragma once

#include "tests/module_files/rotaval/rotaval_fixture.h"
#include "tests/support/motion/panel_player.h"

namespace rotaval_test {

// Plain pointers to the controls of one open panel, filled by findRotavalControls. Nothing here
// owns them.
struct RotavalControls {
    plughost::ToolkitControl* enable;
    // The index is the channel's bit number in the saved mask, so X is bit 0 and Zsc is bit 8.
    plughost::ToolkitControl* channels[9];
    plughost::ToolkitControl *cycleFrom, *cycleTo, *controller, *controllerChannel, *rangeFrom, *rangeTo, *endBehaviour,
        *world;
};

inline bool findRotavalControls(const plughost::ToolkitPanel& panel, RotavalControls& c) {
    static const char* const kButtons[9] = {"X", "Y", "Z", "H", "P", "B", "Xsc", "Ysc", "Zsc"};
    c.enable = panel.find("Enable");
    for (int i = 0; i < 9; ++i) {
        c.channels[i] = panel.find(kButtons[i]);
        if (!c.channels[i]) return false;
    }
    c.cycleFrom = panel.find("Cycle Frames:  From");
    // Two fields carry the label To and are told apart by their order: number 0 belongs to the
    // cycle and number 1 to the range.
    c.cycleTo = panel.find("To", 0);
    c.controller = panel.find("Cycle Controller");
    c.controllerChannel = panel.findType("PopupControl", 0);
    c.rangeFrom = panel.find("Controller Range: From");
    c.rangeTo = panel.find("To", 1);
    c.endBehaviour = panel.find("End Behavior");
    c.world = panel.find("World Coordinates");
    return testing_support::allFound({c.enable, c.cycleFrom, c.cycleTo, c.controller, c.controllerChannel, c.rangeFrom,
                                      c.rangeTo, c.endBehaviour, c.world});
}

// RotavalTest has to stay the first base: bases are constructed in the order listed, and
// PanelPlayer is given the module that RotavalTest holds.
class RotavalPanelTest : public RotavalTest, public testing_support::PanelPlayer<RotavalControls> {
public:
    RotavalPanelTest() : PanelPlayer{module, findRotavalControls} {}
};

}  // namespace rotaval_test
