// The pendulon interface activation when a service or a part of the panel
// cannot be had: its result, its messages, and nothing left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/expected_messages.h"
#include "tests/support/motion_module.h"

using testing_support::ExpectedMessage;
using testing_support::MotionInstance;
using testing_support::MotionModule;

namespace {

// Opens the pendulon panel once for each fault and compares the outcome with a table. Each case
// pairs a change to the host with the result, the number of panels opened and the messages
// expected. The test gives every case a fresh module and instance, so one fault cannot carry over
// into the next and the counts start from nothing. Saved lines taken before and after show whether
// the attempt altered the instance.
constexpr int kControlCount = 13;

struct Case {
    std::string why;
    std::function<void(plughost::Host&)> arrange;
    bool withInstance;
    int result;
    bool opened;
    std::vector<ExpectedMessage> errors;
};

// Every case that ends in 2 opens no panel, and every case that ends in 0 opens one. Missing scene
// information or display metrics do not stop the panel. Missing Info Messages and a missing
// instance give 2 without any expected message.
std::vector<Case> activationCases() {
    const auto error = plughost::MessageKind::Error;
    const ExpectedMessage noPanels{error, "Unable to activate global LWPanelServices",
                                   "     please add plugin lwpanels.p"};
    const ExpectedMessage noPanel{error, "I'm so sorry,", "I'm unable to create that panel"};
    const ExpectedMessage noControl{error, "I'm so sorry,", "I'm unable to create that control"};
    std::vector<Case> cases = {
        {"no Info Messages", [](plughost::Host& h) { h.services.withdraw("Info Messages"); }, true, 2, false, {}},
        {"no LWPanelServices", [](plughost::Host& h) { h.services.withdraw("LWPanelServices"); }, true, 2, false,
         {noPanels}},
        {"the panel cannot be created", [](plughost::Host& h) { h.panels.failPanelCreation = true; }, true, 2, false,
         {noPanel}},
        {"no instance", [](plughost::Host&) {}, false, 2, false, {}},
        {"no LW Scene Info", [](plughost::Host& h) { h.services.withdraw("LW Scene Info"); }, true, 0, true, {}},
        {"no display metrics", [](plughost::Host& h) { h.panels.offerDisplayMetrics = false; }, true, 0, true, {}},
        {"every service", [](plughost::Host&) {}, true, 0, true, {}},
    };
    // Fails each control in turn, from 0 to 12, so that giving up is checked after any number of
    // controls already made. The index is captured by value because the function runs after this
    // loop has ended.
    for (int control = 0; control < kControlCount; ++control) {
        cases.push_back({"control " + std::to_string(control) + " cannot be created",
                         [control](plughost::Host& h) { h.panels.failControlAt = control; }, true, 2, false,
                         {noControl}});
    }
    return cases;
}

}  // namespace

TEST(PendulonInterface, EveryMissingPartGivesItsResultAndMessages) {
    for (const Case& c : activationCases()) {
        MotionModule module("pendulon", "LW_Pendulon", testing_support::ModuleLoad::Fresh);
        MotionInstance instance(module.handler, 1);
        instance.load({"Channels 18 2 0.50 1.50", " 2 3 0.5 0.1 0.25"});
        const std::vector<std::string> before = instance.save();
        // The fault comes only after the instance is loaded and saved, so those steps run on a
        // whole host and the failure falls on opening the panel.
        c.arrange(module.host);

        EXPECT_EQ(module.openPanel(c.withInstance ? instance.get() : nullptr), c.result) << c.why;
        EXPECT_EQ(module.host.panels.opens(), c.opened ? 1 : 0) << c.why;
        EXPECT_EQ(module.host.panels.livePanels(), 0) << c.why << ": the panel is destroyed";
        EXPECT_EQ(instance.save(), before) << c.why;
        testing_support::expectMessages(module.host.messages, c.errors, c.why);
    }
}
