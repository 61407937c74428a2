// Shared by the control tests: a panel that must give back every block it
// took, and a probe kind whose slots write what happens to them into a log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grain/controls/control_list.h"
#include "grain/controls/panel_creation.h"
#include "tests/support/failing_allocation.h"

namespace control_testing {

struct ProbeBody {
    ControlCommon common;
    int eventResult;                // what the event slot answers
    std::vector<std::string>* log;  // where the slots write
    ControlCommon* auxiliary;       // destroyed by the probe's close, as a creator does
};

// A probe of kind `kind` (a kind code the copy pairing looks at) linked at
// the tail of the panel's list, every slot filled.
ProbeBody* createProbe(PluginPanel* panel, const char* name, std::vector<std::string>* log, int16_t tabGroup = 0,
                       ControlKind kind = kKindText);

// A probe as an auxiliary control: neither owned nor saved.
ProbeBody* createAuxiliaryProbe(PluginPanel* panel, const char* name, std::vector<std::string>* log);

// The names of the records after the panel, in list order.
std::vector<std::string> listNames(const PluginPanel* panel);

// The header of a kind's record (headerOf takes the common part itself).
template <class Kind>
PanelControl* headerOf(Kind* body) {
    return headerOf(commonOf(body));
}

// A fresh panel per test; the test fails if any block is still out after
// the panel is destroyed.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        failing_allocation::reset();
        blocksBefore_ = failing_allocation::liveBlocks();
        panel = CreatePanel("Test", nullptr, 200, 100);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        destroyPanel(panel);
        EXPECT_EQ(failing_allocation::liveBlocks(), blocksBefore_) << "blocks left after destroyPanel";
    }

    PluginPanel* panel = nullptr;
    std::vector<std::string> log;

private:
    long blocksBefore_ = 0;
};

}  // namespace control_testing
