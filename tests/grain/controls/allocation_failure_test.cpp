// When memory runs out every creator gives null and leaves the panel's list
// as it was.
#include "tests/grain/controls/control_fixture.h"

#include <functional>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"

using namespace control_testing;

namespace {

// Takes the fixture's panel unchanged; the name only groups the test.
class ExhaustedMemory : public PanelTest {};

}  // namespace

TEST_F(ExhaustedMemory, EveryCreatorGivesNullAndLeavesTheListAlone) {
    // One record is made while memory is still available, so the list has a tail that a failed
    // creator could wrongly link to.
    createNumber("FIRST", 0, 0, panel);
    const std::pair<const char*, std::function<void*()>> creators[] = {
        {"number", [&] { return createNumber("N", 0, 0, panel); }},
        {"percent number", [&] { return createPercentNumber("P", 0, 0, panel); }},
        {"push button", [&] { return createPushButton("B", 0, 0, panel); }},
        {"check box", [&] { return createCheckBox("C", 0, 0, panel); }},
        {"radio", [&] { return createRadio("R", 0, 0, panel); }},
        {"panel", [] { return CreatePanel("X", nullptr, 1, 1); }},
        {"two-button panel", [] { return CreateTwoButtonPanel("X", nullptr, 1, 1); }},
    };
    // Counted after FIRST exists, so any difference later comes from a creator that failed.
    long blocks = failing_allocation::liveBlocks();
    for (const auto& [what, create] : creators) {
        // Set anew for every creator, so each one meets the failure by itself.
        failing_allocation::failCall(1);
        EXPECT_EQ(create(), nullptr) << what;
        EXPECT_EQ(listNames(panel), (std::vector<std::string>{"FIRST"})) << what;
        // FIRST must still be the tail, with no link to a record that was given back.
        EXPECT_EQ(panelHeader(panel)->next->next, nullptr) << what;
        // A creator must also return whatever it had taken before it failed.
        EXPECT_EQ(failing_allocation::liveBlocks(), blocks) << what;
    }
    // With failures switched off, linking works again, which shows that the list was left usable.
    failing_allocation::failCall(0);
    EXPECT_NE(createRadio("AFTER", 0, 0, panel), nullptr);
    EXPECT_EQ(listNames(panel), (std::vector<std::string>{"FIRST", "AFTER"}));
}
