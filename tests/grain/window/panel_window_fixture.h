// A bare panel of the filter panel's size, opened in a real window on the
// stand-in host's main window, with a scripted user acting inside its loop.
// Its instance is a plain counter record, so Cancel's restore shows.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "grain/controls/plugin_panel.h"
#include "plughost/scripted_user/scripted_user.h"
#include "tests/support/grain_host.h"

namespace grain_window_testing {

// What the panel edits: its first field designates the panel, as a filter's does.
struct CountingInstance {
    PluginPanel* panel;
    int value;
};

// Instances alive and copies made through the panel's operations.
struct InstanceCounts {
    int alive = 0;
    int copies = 0;
};
InstanceCounts& instanceCounts();

class PanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the panel modally with the user's steps; true when it failed to open.
    bool runPanel(std::vector<plughost::UserStep> steps);

    // A backup made as the layout makes one: a new instance with the edited values.
    void makeBackup();

    testing_support::GrainHost host;
    HostLink link{};
    CountingInstance instance{};
    PluginPanel* panel = nullptr;
    bool userFinished = false;
};

// The last message the host was shown, as "first line|second line".
std::string lastMessage(const testing_support::GrainHost& host);

}  // namespace grain_window_testing
