/*
 * Builds cases of a host that lacks something and runs a module's interface activation against
 * them. Each case carries a function that changes the host, and the results to expect afterwards.
 * Running a case saves the instance, arranges the host, activates, then compares the result, the
 * panel counts, the saved lines and the messages. Nothing undoes the arrangement, so the host
 * keeps it after the case.
 */
#include "tests/support/motion/panel_activation.h"

#include <gtest/gtest.h>

namespace testing_support {

void expectMessages(const plughost::MessageLog& log, const std::vector<ExpectedMessage>& expected,
                    const std::string& why) {
    const std::vector<plughost::Message>& messages = log.messages();
    // ASSERT leaves this function on a mismatch, so the loop never indexes past the end of the
    // expected messages.
    ASSERT_EQ(messages.size(), expected.size()) << why;
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].kind, expected[i].kind) << why << ": message " << i;
        EXPECT_EQ(messages[i].line1, expected[i].line1) << why << ": message " << i;
        EXPECT_EQ(messages[i].line2, expected[i].line2) << why << ": message " << i;
    }
}

std::vector<ActivationCase> serviceCases(const ExpectedMessage& noPanel) {
    // Compared as exact text, the leading spaces of the second line included.
    const ExpectedMessage noPanels{plughost::MessageKind::Error, "Unable to activate global LWPanelServices",
                                   "     please add plugin lwpanels.p"};
    auto nothing = [](plughost::Host&) {};
    // The fields after the arranging function are: with an instance, the result, whether the panel
    // opens, and the messages. Without "Info Messages" the result is still 2 but no message is
    // expected; without "LW Scene Info" the panel still opens and the result is 0.
    return {
        {"no Info Messages", [](plughost::Host& h) { h.services.withdraw("Info Messages"); }, true, 2, false, {}},
        {"no LWPanelServices",
         [](plughost::Host& h) { h.services.withdraw("LWPanelServices"); },
         true,
         2,
         false,
         {noPanels}},
        {"the panel cannot be created",
         [](plughost::Host& h) { h.panels.failPanelCreation = true; },
         true,
         2,
         false,
         {noPanel}},
        {"no instance", nothing, false, 2, false, {}},
        {"no LW Scene Info", [](plughost::Host& h) { h.services.withdraw("LW Scene Info"); }, true, 0, true, {}},
        {"every service", nothing, true, 0, true, {}},
    };
}

void addControlCases(std::vector<ActivationCase>& cases, int controlCount, int result,
                     const std::vector<ExpectedMessage>& messages) {
    for (int control = 0; control < controlCount; ++control) {
        // The index is captured by value because the function runs long after this loop: a count
        // of 3 gives cases that fail control 0, 1 and 2.
        cases.push_back({"control " + std::to_string(control) + " cannot be created",
                         [control](plughost::Host& h) { h.panels.failControlAt = control; }, true, result, false,
                         messages});
    }
}

void expectActivation(MotionModule& module, const MotionInstance& instance, const ActivationCase& c,
                      GlobalFunc global) {
    // Saved before the host is arranged, so the lines to compare with come from an undisturbed
    // host.
    const std::vector<std::string> before = instance.save();
    c.arrange(module.host);
    // The entry point is called directly so that the case's own lookup function can be passed to
    // it.
    ActivateFunc activate = module.file.findServer("ItemMotionInterface", module.serverName);
    ASSERT_NE(activate, nullptr) << c.why;
    EXPECT_EQ(activate(3, global, c.withInstance ? instance.get() : nullptr, nullptr), c.result) << c.why;
    // This is the host's total, not a difference, so the case needs a module whose host has opened
    // no panel yet. The message check below likewise compares the host's whole log.
    EXPECT_EQ(module.host.panels.opens(), c.opened ? 1 : 0) << c.why;
    EXPECT_EQ(module.host.panels.livePanels(), 0) << c.why << ": the panel is destroyed";
    EXPECT_EQ(instance.save(), before) << c.why;
    expectMessages(module.host.messages, c.messages, c.why);
}

}  // namespace testing_support
