// The messages a module showed through "Info Messages", checked in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plughost/messages.h"

namespace testing_support {

// Kind and both lines must match exactly, so a one-line message is expected with an empty line2.
struct ExpectedMessage {
    plughost::MessageKind kind;
    std::string line1, line2;
};

inline void expectMessages(const plughost::MessageLog& log, const std::vector<ExpectedMessage>& expected,
                           const std::string& why) {
    const std::vector<plughost::Message>& messages = log.messages();
    // A fatal check: a wrong count ends this function before the loop, which reads both lists with
    // the same index and would otherwise run past the shorter one.
    ASSERT_EQ(messages.size(), expected.size()) << why;
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].kind, expected[i].kind) << why << ": message " << i;
        EXPECT_EQ(messages[i].line1, expected[i].line1) << why << ": message " << i;
        EXPECT_EQ(messages[i].line2, expected[i].line2) << why << ": message " << i;
    }
}

}  // namespace testing_support
