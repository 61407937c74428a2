/*
 * Drives a handler's save and load callbacks with in-memory states, then checks both the returned
 * error and how much was written or read. A null result alone would not show that a callback
 * stayed idle, so the byte mode check also looks at the bytes and the read count.
 */
#include "tests/support/motion/saved_form_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "plughost/services/memory_states.h"

namespace testing_support {

void expectOnlyLineMode(const ItemMotionHandler& handler, void* instance, const std::vector<std::string>& block) {
    plughost::MemorySaveState binarySave(kStateBinary);
    EXPECT_EQ(handler.save(instance, binarySave.state()), nullptr);
    EXPECT_TRUE(binarySave.bytes().empty());
    plughost::MemoryLoadState binaryLoad(block, kStateBinary);
    EXPECT_EQ(handler.load(instance, binaryLoad.state()), nullptr);
    EXPECT_EQ(binaryLoad.readCount(), 0u);
}

void expectMisbehavingReadsHarmless(const ItemMotionHandler& handler, void* instance) {
    struct Case {
        const char* why;
        std::function<int(char*, int)> read;
    };
    // The second read fills all len bytes and claims four times as many, so a handler trusting
    // either the length or a terminator would leave its buffer.
    const Case cases[] = {
        {"endless empty lines", [](char*, int) { return 0; }},
        {"length beyond the buffer, no terminator",
         [](char* buf, int len) {
             for (int i = 0; i < len; ++i) buf[i] = '9';
             return len * 4;
         }},
        {"huge negative", [](char*, int) { return -2147483647; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        plughost::MemoryLoadState loader(std::vector<std::string>{});
        loader.script(c.read);
        EXPECT_EQ(handler.load(instance, loader.state()), nullptr);
        // The empty lines never run out, so the load has to stop by itself.
        EXPECT_LT(loader.readCount(), 100000u);
    }
}

}  // namespace testing_support
