// The pendulon interface activation when a service or a part of the panel
// cannot be had: its result, its messages, and nothing left behind.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/motion/motion_module.h"
#include "tests/support/motion/panel_activation.h"

using testing_support::ActivationCase;
using testing_support::ExpectedMessage;
using testing_support::MotionInstance;
using testing_support::MotionModule;

namespace {

// Equals the number of controls PendulonControls holds; a control added to the panel has to be
// counted here as well.
constexpr int kControlCount = 13;

std::vector<ActivationCase> activationCases() {
    const auto error = plughost::MessageKind::Error;
    std::vector<ActivationCase> cases = testing_support::serviceCases(
        {error, "I'm so sorry,", "I'm unable to create that panel"});
    // Doing without display metrics is no failure, so no messages are listed: the preview then
    // works with a text height of 16.
    cases.push_back(
        {"no display metrics", [](plughost::Host& h) { h.panels.offerDisplayMetrics = false; }, true, 0, true, {}});
    testing_support::addControlCases(cases, kControlCount, 2,
                                     {{error, "I'm so sorry,", "I'm unable to create that control"}});
    return cases;
}

}  // namespace

TEST(PendulonInterface, EveryMissingPartGivesItsResultAndMessages) {
    for (const ActivationCase& c : activationCases()) {
        MotionModule module("pendulon", "LW_Pendulon", testing_support::ModuleLoad::Fresh);
        MotionInstance instance(module.handler, 1);
        // The masks are bit sums: 18 = 2 + 16 stands for channels 1 and 4, 2 for channel 1. The
        // single channel line after the header is channel 0's.
        instance.load({"Channels 18 2 0.50 1.50", " 2 3 0.5 0.1 0.25"});
        testing_support::expectActivation(module, instance, c);
    }
}
