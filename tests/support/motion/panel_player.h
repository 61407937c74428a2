// Playing the user of a motion module's panel on the stand-in toolkit: the
// panel's controls found by their labels, handed to the test while it is open.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/motion/motion_module.h"

namespace testing_support {

inline bool allFound(std::initializer_list<const plughost::ToolkitControl*> controls) {
    for (const plughost::ToolkitControl* control : controls)
        if (!control) return false;
    return true;
}

// A test fixture's second base: its openPanel and confirmed find the controls.
template <class Controls>
struct PanelPlayer {
    using User = std::function<void(plughost::ToolkitPanel&, const Controls&)>;
    // Fills the controls from the open panel; false when one is missing.
    using Find = bool (*)(const plughost::ToolkitPanel&, Controls&);

    MotionModule& panelModule;
    Find find;

    // Opens the panel on the instance; `user` plays the user while it is open.
    // Returns what the interface activation returns.
    int openPanel(const MotionInstance& instance, const User& user) const {
        return panelModule.openPanel(instance.get(), [&](plughost::ToolkitPanel& panel) {
            Controls controls{};
            if (!find(panel, controls)) {
                ADD_FAILURE() << panelModule.serverName << ": a control of the panel is missing";
                return;
            }
            user(panel, controls);
        });
    }

    // The instance's saved lines after a panel that `user` played and confirmed.
    std::vector<std::string> confirmed(const MotionInstance& instance, const User& user) const {
        openPanel(instance, [&](plughost::ToolkitPanel& panel, const Controls& controls) {
            user(panel, controls);
            panel.confirm();
        });
        return instance.save();
    }
};

}  // namespace testing_support
