// A motion module's interface activation when a service or a part of its
// panel cannot be had: cases of what is missing, and what each must give.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plughost/services/messages.h"
#include "tests/support/motion/motion_module.h"

namespace testing_support {

struct ExpectedMessage {
    plughost::MessageKind kind;
    std::string line1, line2;
};

// The messages a module showed through "Info Messages", checked in order.
void expectMessages(const plughost::MessageLog& log, const std::vector<ExpectedMessage>& expected,
                    const std::string& why);

struct ActivationCase {
    std::string why;
    std::function<void(plughost::Host&)> arrange;
    bool withInstance;
    int result;
    bool opened;
    std::vector<ExpectedMessage> messages;
};

// What every motion panel shares: without "Info Messages" or "LWPanelServices",
// without a panel (reported with the module's `noPanel` lines) or an
// instance, and with every service there.
std::vector<ActivationCase> serviceCases(const ExpectedMessage& noPanel);

// One case per control that cannot be created, each giving `result` and `messages`.
void addControlCases(std::vector<ActivationCase>& cases, int controlCount, int result,
                     const std::vector<ExpectedMessage>& messages);

// Arranges the host as the case says, activates the interface through
// `global` and checks the result, whether the panel opened, that none is
// left, that the instance saves as before, and the messages.
void expectActivation(MotionModule& module, const MotionInstance& instance, const ActivationCase& c,
                      GlobalFunc global = plughost::hostGlobalLookup);

}  // namespace testing_support
