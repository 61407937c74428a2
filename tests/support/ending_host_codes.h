// What grain_ending_host answers with, shared with the test that runs it.
#pragma once

namespace ending_host {

constexpr int kReturned = 0;
constexpr int kExitCode = 42;  // what it exits with when told to exit at once
constexpr int kUsage = 2;
constexpr int kSetUp = 3;       // the module could not be loaded or activated
constexpr int kLeftBehind = 4;  // after the unload, the module or one of its threads was still there
// How long it waits for the module and its threads to go after an unload:
// beyond the workers' idle time, with room for a busy machine.
constexpr int kLongestUnload = 20;

}  // namespace ending_host
