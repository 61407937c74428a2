// The rotaval interface activation when a service or a part of the panel
// cannot be had: its result, its messages, and nothing left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/rotaval/rotaval_fixture.h"
#include "tests/support/expected_messages.h"

using rotaval_test::Block;
using testing_support::ExpectedMessage;
using testing_support::MotionInstance;
using testing_support::MotionModule;

namespace {

// Runs the interface activation once for each case, on a newly loaded module and an instance whose
// controller name comes from the case. Each case first withdraws a service or arranges a panel
// failure, then states the result, whether the panel opens and the messages expected. Whatever
// happens, no panel may stay live and the instance must save the same lines as before.
constexpr int kControlCount = 18;

// Kept outside the lookup function because a plain function pointer carries no state; the test
// resets it before each activation.
int gMessageLookups = 0;

// A host whose "Info Messages" is gone after the first lookup.
void* messagesOnlyOnce(const char* name, int useCode) {
    // Only lookups of this one name are counted: the first passes on to the host, the second and
    // later ones give null.
    if (std::string_view(name) == "Info Messages" && ++gMessageLookups > 1) return nullptr;
    return plughost::hostGlobalLookup(name, useCode);
}

struct Case {
    std::string why;
    std::function<void(plughost::Host&)> arrange;
    const char* controller;  // the saved name
    bool resolved;           // evaluated before, so that the identifier is known
    GlobalFunc global;
    bool withInstance;
    int result;
    bool opened;
    std::vector<ExpectedMessage> messages;
};

std::vector<Case> activationCases() {
    using plughost::MessageKind;
    const ExpectedMessage noPanels{MessageKind::Error, "Unable to activate global LWPanelServices",
                                   "     please add plugin lwpanels.p"};
    const ExpectedMessage noPanel{MessageKind::Error, "Duoooh!:", "Unable to create panel"};
    const ExpectedMessage noControl{MessageKind::Error, "Duoooh!:", "Unable to create control"};
    // Ghost is never added to the scene, so a search for that name must fail.
    const ExpectedMessage notFound{MessageKind::Info, "Rotaval: Can't find item", "Ghost"};
    const GlobalFunc host = plughost::hostGlobalLookup;
    auto nothing = [](plughost::Host&) {};
    // The result is 2 when the messages, the panel service, the panel or the instance is missing.
    // It is 0 when only the scene information is missing, and also when a control fails and the
    // panel stays shut. The last case gives 2 again: Ghost is still unresolved and the second
    // request for Info Messages finds nothing, so the item is not reported.
    std::vector<Case> cases = {
        {"no Info Messages", [](plughost::Host& h) { h.services.withdraw("Info Messages"); }, "Driver", false, host,
         true, 2, false, {}},
        {"no LWPanelServices", [](plughost::Host& h) { h.services.withdraw("LWPanelServices"); }, "Driver", false,
         host, true, 2, false, {noPanels}},
        {"the panel cannot be created", [](plughost::Host& h) { h.panels.failPanelCreation = true; }, "Driver",
         false, host, true, 2, false, {noPanel}},
        {"no instance", nothing, "Driver", false, host, false, 2, false, {}},
        {"no LW Scene Info", [](plughost::Host& h) { h.services.withdraw("LW Scene Info"); }, "Driver", false, host,
         true, 0, true, {}},
        {"every service", nothing, "Driver", false, host, true, 0, true, {}},
        {"a failing control on an instance with a controller",
         [](plughost::Host& h) { h.panels.failControlAt = 4; }, "Driver", true, host, true, 0, false, {noControl}},
        {"a failing control, and Info Messages gone when asked again",
         [](plughost::Host& h) { h.panels.failControlAt = 4; }, "Ghost", false, messagesOnlyOnce, true, 2, false,
         {noControl}},
    };
    // Fails each of the controls 0 to 17 in turn. An index the activation never reached would fail
    // nothing and the panel would open, so the count may not exceed the controls it adds.
    for (int control = 0; control < kControlCount; ++control) {
        cases.push_back({"control " + std::to_string(control) + " cannot be created, no controller",
                         [control](plughost::Host& h) { h.panels.failControlAt = control; }, "Ghost", false, host,
                         true, 0, false, {noControl, notFound}});
    }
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
        // Evaluating turns the saved name into an item identifier, which the next line confirms
        // through the first used item.
        if (c.resolved) instance.evaluate(module.host.scene, cycler, 0.5);
        ASSERT_EQ(module.handler.useItems(instance.get())[0] != 0, c.resolved) << c.why;
        // Taken after the evaluation, so that a difference later can only come from what follows.
        const std::vector<std::string> before = instance.save();
        // Comes after loading and evaluating, so that the arranged failure meets the activation
        // and not the setup.
        c.arrange(module.host);

        ActivateFunc activate = module.file.findServer("ItemMotionInterface", "LW_Rotaval");
        ASSERT_NE(activate, nullptr);
        gMessageLookups = 0;
        EXPECT_EQ(activate(3, c.global, c.withInstance ? instance.get() : nullptr, nullptr), c.result) << c.why;
        EXPECT_EQ(module.host.panels.opens(), c.opened ? 1 : 0) << c.why;
        EXPECT_EQ(module.host.panels.livePanels(), 0) << c.why << ": the panel is destroyed";
        EXPECT_EQ(instance.save(), before) << c.why;
        testing_support::expectMessages(module.host.messages, c.messages, c.why);
    }
}
