// The fast passes keep their worker threads between frames and end them with
// the last filter instance, or after a while of no frames: a host that then
// unloads the module finds no thread of it running.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/environment_setting.h"
#include "tests/support/filter_module.h"
#include "tests/support/process_threads.h"

using testing_support::EnvironmentSetting;
using testing_support::FilterModule;
using testing_support::processThreads;
using testing_support::uniformFrame;

namespace {

// The thread count once it has come down to `target`, or after a bound: a
// thread just joined may still be listed for a moment while the system
// removes it.
int threadsOnceDownTo(int target, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int threads = processThreads();
    while (threads > target && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        threads = processThreads();
    }
    return threads;
}

}  // namespace

TEST(WorkerLifetime, WorkersLastAcrossFramesAndEndWithTheLastInstance) {
    // Workers however many cores the process may use.
    EnvironmentSetting workers("SPECKORA_WORKERS", "3");
    const int before = processThreads();
    ASSERT_GT(before, 0);
    FilterModule filter;
    const char* error = nullptr;
    void* second = filter.handler.create(&error);
    ASSERT_NE(second, nullptr);
    for (const char* apply : {"APPLY=1", "APPLY=5"}) {
        ASSERT_TRUE(filter.set({apply}));
        plughost::FrameImage first = uniformFrame(64, 48, 90, 120, 150, 255);
        filter.process(first);
        const int during = processThreads();
        EXPECT_GT(during, before) << apply << ": the workers stay for the next frame";
        plughost::FrameImage again = uniformFrame(64, 48, 90, 120, 150, 255);
        filter.process(again);
        EXPECT_EQ(processThreads(), during) << apply << ": the next frame reuses them";
        EXPECT_EQ(again.outputRGBA(), first.outputRGBA()) << apply;
    }
    filter.handler.destroy(second);
    EXPECT_GT(processThreads(), before) << "an instance is left: its workers stay";
    filter.handler.destroy(filter.instance);
    filter.instance = nullptr;
    EXPECT_EQ(threadsOnceDownTo(before, std::chrono::seconds(5)), before)
        << "no thread of the module after the last instance";
}

// A host that stops calling, or unloads the module without ending it, is
// soon left with no thread of the module; the next frame starts them again.
TEST(WorkerLifetime, IdleWorkersEndByThemselvesWhileTheInstanceLives) {
    EnvironmentSetting workers("SPECKORA_WORKERS", "3");
    const int before = processThreads();
    FilterModule filter;
    plughost::FrameImage first = uniformFrame(64, 48, 90, 120, 150, 255);
    filter.process(first);
    ASSERT_GT(processThreads(), before);
    // Far beyond the workers' idle time, even on a busy machine.
    EXPECT_EQ(threadsOnceDownTo(before, std::chrono::seconds(30)), before) << "idle workers left running";
    plughost::FrameImage again = uniformFrame(64, 48, 90, 120, 150, 255);
    filter.process(again);
    EXPECT_GT(processThreads(), before) << "started again for the next frame";
    EXPECT_EQ(again.outputRGBA(), first.outputRGBA());
}
