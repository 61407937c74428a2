// The rotaval interface activation when a service or a part of the panel
// cannot be had: its result, its messages, and nothing left behind.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/module_files/rotaval/rotaval_fixture.h"
#include "tests/support/motion/panel_activation.h"

using rotaval_test::Block;
using testing_support::ActivationCase;
using testing_support::ExpectedMessage;
using testing_support::MotionInstance;
using testing_support::MotionModule;

namespace {

constexpr int kControlCount = 18;

int gMessageLookups = 0;

// A host whose "Info Messages" is gone after the first lookup.
void* messagesOnlyOnce(const char* name, int useCode) {
    if (std::string_view(name) == "Info Messages" && ++gMessageLookups > 1) return nullptr;
    return plughost::hostGlobalLookup(name, useCode);
}

struct Case {
    ActivationCase activation;
    const char* controller = "Ghost";  // the saved name; no item has it
    bool resolved = false;             // evaluated before, so that the identifier is known
    GlobalFunc global = plughost::hostGlobalLookup;
};

std::vector<Case> activationCases() {
    using plughost::MessageKind;
    const ExpectedMessage noControl{MessageKind::Error, "Duoooh!:", "Unable to create control"};
    const ExpectedMessage notFound{MessageKind::Info, "Rotaval: Can't find item", "Ghost"};
    std::vector<ActivationCase> plain = testing_support::serviceCases(
        {MessageKind::Error, "Duoooh!:", "Unable to create panel"});
    // Without a controller the failure is followed by the name it could not find.
    testing_support::addControlCases(plain, kControlCount, 0, {noControl, notFound});
    std::vector<Case> cases;
    for (const ActivationCase& c : plain) cases.push_back({c});
    auto failFifth = [](plughost::Host& h) { h.panels.failControlAt = 4; };
    cases.push_back({{"a failing control on an instance with a controller", failFifth, true, 0, false, {noControl}},
                     "Driver",
                     true});
    cases.push_back(
        {{"a failing control, and Info Messages gone when asked again", failFifth, true, 2, false, {noControl}},
         "Ghost",
         false,
         messagesOnlyOnce});
    return cases;
}

}  // namespace

TEST(RotavalInterface, EveryMissingPartGivesItsResultAndMessages) {
    for (const Case& c : activationCases()) {
        MotionModule module("rotaval", "LW_Rotaval", testing_support::ModuleLoad::Fresh);
        module.host.scene.add(kItemObject, "Driver");
        ItemID cycler = module.host.scene.add(kItemObject, "Cycler").id;
        MotionInstance instance(module.handler, cycler);
        instance.load(Block{.controller = c.controller}.lines());
        if (c.resolved) instance.evaluate(module.host.scene, cycler, 0.5);
        ASSERT_EQ(module.handler.useItems(instance.get())[0] != 0, c.resolved) << c.activation.why;
        gMessageLookups = 0;
        testing_support::expectActivation(module, instance, c.activation, c.global);
    }
}
