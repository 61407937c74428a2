// A host may end or unload the module at any moment, with an instance alive
// and its workers asleep: every way returns promptly, the process ends with
// the code the host chose, and after an unload nothing of the module is left
// (grain_ending_host checks that, and would fault had anything run in the
// unloaded module).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/ending_host_codes.h"

using testing_support::ChildProcess;

namespace {

// Far beyond what all of them take together, even under Wine on a busy
// machine: a host that has not ended by then hangs.
constexpr double kLongestEnding = 60;

}  // namespace

TEST(HostEnding, EveryEndingReturnsPromptlyAndLeavesNothingRunning) {
    struct Case {
        const char* ending;
        int exitCode;
    };
    constexpr Case kCases[] = {
        {"return", ending_host::kReturned},
        {"exit", ending_host::kExitCode},
        {"unload-after-destroy", ending_host::kReturned},
        {"unload-after-shutdown", ending_host::kReturned},
        {"unload", ending_host::kReturned},
    };
    struct Run {
        std::string name;
        int exitCode;
        std::unique_ptr<ChildProcess> child;
    };
    // Side by side: each ending waits on its own.
    std::vector<Run> runs;
    const std::string host = testing_support::programBeside("grain_ending_host");
    for (const Case& c : kCases) {
        for (const char* frames : {"0", "1", "2"}) {
            auto child = std::make_unique<ChildProcess>(host, std::vector<std::string>{c.ending, frames});
            ASSERT_TRUE(child->started()) << host;
            runs.push_back({std::string(c.ending) + " after " + frames + " frames", c.exitCode, std::move(child)});
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestEnding);
    for (Run& run : runs) {
        const std::chrono::duration<double> left = deadline - std::chrono::steady_clock::now();
        std::optional<int> code = run.child->await(std::max(left.count(), 0.0));
        EXPECT_EQ(code, std::optional<int>(run.exitCode)) << run.name << (code ? "" : ": the host hangs");
    }
}
