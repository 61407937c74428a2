// The trailmate interface activation when a service or a part of the panel
// cannot be had: its result, its messages, and nothing left behind.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/motion/panel_activation.h"
#include "tests/module_files/trailmate/trailmate_fixture.h"

using testing_support::ActivationCase;
using testing_support::MotionInstance;
using testing_support::MotionModule;
using trailmate_test::Block;

namespace {

constexpr int kControlCount = 43;

std::vector<ActivationCase> activationCases() {
    const auto error = plughost::MessageKind::Error;
    std::vector<ActivationCase> cases = testing_support::serviceCases({error, "Duoooh!:", "Unable to create panel"});
    // A control that cannot be made is reported, yet the activation succeeds.
    testing_support::addControlCases(cases, kControlCount, 0, {{error, "drat!", "Can't add Control"}});
    return cases;
}

}  // namespace

TEST(TrailmateInterface, EveryMissingPartGivesItsResultAndMessages) {
    for (const ActivationCase& c : activationCases()) {
        MotionModule module("trailmate", "LW_Trailmate", testing_support::ModuleLoad::Fresh);
        ItemID follower = module.host.scene.add(kItemObject, "Follower").id;
        module.host.scene.add(kItemObject, "Leader");
        MotionInstance instance(module.handler, follower);
        instance.load(Block{}.lines());
        testing_support::expectActivation(module, instance, c);
    }
}
