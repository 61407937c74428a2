// The trailmate interface activation when a service or a part of the panel
// cannot be had: its result, its messages, and nothing left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/expected_messages.h"
#include "tests/trailmate/trailmate_fixture.h"

using testing_support::ExpectedMessage;
using testing_support::MotionInstance;
using testing_support::MotionModule;
using trailmate_test::Block;

namespace {

// Seven single controls and nine rows of four: 7 + 9 * 4 = 43.
constexpr int kControlCount = 43;

// One condition set up on the host, and what a single activation must then return, open and
// report.
struct Case {
    std::string why;
    std::function<void(plughost::Host&)> arrange;
    // When false, the activation is handed a null instance.
    bool withInstance;
    int result;
    bool opened;
    std::vector<ExpectedMessage> errors;
};

// Five fixed cases and one for each control, 48 in all. Result 2 goes with a missing service,
// panel or instance; a failed control gives 0 although the panel never opens.
std::vector<Case> activationCases() {
    using plughost::MessageKind;
    const ExpectedMessage noPanels{MessageKind::Error, "Unable to activate global LWPanelServices",
                                   "     please add plugin lwpanels.p"};
    const ExpectedMessage noPanel{MessageKind::Error, "Duoooh!:", "Unable to create panel"};
    const ExpectedMessage noControl{MessageKind::Error, "drat!", "Can't add Control"};
    std::vector<Case> cases = {
        {"no Info Messages", [](plughost::Host& h) { h.services.withdraw("Info Messages"); }, true, 2, false, {}},
        {"no LWPanelServices", [](plughost::Host& h) { h.services.withdraw("LWPanelServices"); }, true, 2, false,
         {noPanels}},
        {"the panel cannot be created", [](plughost::Host& h) { h.panels.failPanelCreation = true; }, true, 2, false,
         {noPanel}},
        {"no instance", [](plughost::Host&) {}, false, 2, false, {}},
        {"every service", [](plughost::Host&) {}, true, 0, true, {}},
    };
    // A control that cannot be made is reported, yet the activation succeeds.
    for (int control = 0; control < kControlCount; ++control) {
        // `control` is captured by value because the function runs long after this loop has ended.
        cases.push_back({"control " + std::to_string(control) + " cannot be created",
                         [control](plughost::Host& h) { h.panels.failControlAt = control; }, true, 0, false,
                         {noControl}});
    }
    return cases;
}

}  // namespace

TEST(TrailmateInterface, EveryMissingPartGivesItsResultAndMessages) {
    for (const Case& c : activationCases()) {
        // Made anew for each case, so that a withdrawn service or a forced failure does not reach
        // the next one and the panel counts below cover one activation.
        MotionModule module("trailmate", "LW_Trailmate", testing_support::ModuleLoad::Fresh);
        ItemID follower = module.host.scene.add(kItemObject, "Follower").id;
        module.host.scene.add(kItemObject, "Leader");
        MotionInstance instance(module.handler, follower);
        instance.load(Block{}.lines());
        // Taken after loading, as the baseline showing that the activation leaves the settings
        // alone.
        const std::vector<std::string> before = instance.save();
        // Comes after the instance is loaded and saved, so the arranged failure meets the
        // activation and not the setup.
        c.arrange(module.host);

        EXPECT_EQ(module.openPanel(c.withInstance ? instance.get() : nullptr), c.result) << c.why;
        EXPECT_EQ(module.host.panels.opens(), c.opened ? 1 : 0) << c.why;
        // Also matters where the panel was created but a control failed: it never opened, yet must
        // still be gone.
        EXPECT_EQ(module.host.panels.livePanels(), 0) << c.why << ": the panel is destroyed";
        EXPECT_EQ(instance.save(), before) << c.why;
        testing_support::expectMessages(module.host.messages, c.errors, c.why);
    }
}
