// The pendulon panel opened through the module file on the stand-in toolkit.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/motion/motion_module.h"
#include "tests/support/motion/panel_player.h"
#include "tests/support/motion/pendulon_block.h"

namespace testing_support {

struct PendulonControls {
    plughost::ToolkitControl *channel, *enable, *additive, *canvas, *cycleTime, *waveSize, *offset, *phase, *damping,
        *startFrame, *endFrame, *copy, *paste;
};

using PanelUser = PanelPlayer<PendulonControls>::User;

inline bool findPendulonControls(const plughost::ToolkitPanel& panel, PendulonControls& c) {
    c = {panel.find("Channel"),        panel.find("Enable"),
         panel.find("Additive"),       panel.findType("CanvasControl"),
         panel.find("Cycle Time (s)"), panel.find("Wave Size"),
         panel.find("Offset"),         panel.find("Phase ( \xB0 )"),
         panel.find("Damping (%)"),    panel.find("Start Frame"),
         panel.find("End Frame"),      panel.find("Copy"),
         panel.find("Paste")};
    return allFound({c.channel, c.enable, c.additive, c.canvas, c.cycleTime, c.waveSize, c.offset, c.phase, c.damping,
                     c.startFrame, c.endFrame, c.copy, c.paste});
}

// One module with one instance; tests make one per case, so that no case
// sees what another left module-wide.
class PendulonPanelHarness {
public:
    // A fresh copy of the module: its clipboard, labels and text height start as loaded.
    MotionModule module{"pendulon", "LW_Pendulon", testing_support::ModuleLoad::Fresh};
    MotionInstance instance{module.handler, 1};

    // Opens the panel on the instance; `user` plays the user while it is open,
    // with every control found. Returns what the interface activation returns.
    int openPanel(const PanelUser& user) {
        return PanelPlayer<PendulonControls>{module, findPendulonControls}.openPanel(instance, user);
    }

    PendulonSettings saved() const { return readPendulonBlock(instance.save()); }
};

}  // namespace testing_support
