// A program of the test run started as a process of its own and awaited with
// a bound: a child that hangs fails the test instead of the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The path of a test program built beside the running executable (NAME.exe on win32).
std::string programBeside(const std::string& name);

class ChildProcess {
public:
    // Starts path with the arguments; started() is false when it could not be.
    ChildProcess(const std::string& path, const std::vector<std::string>& arguments);
    ~ChildProcess();  // kills it if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return started_; }
    // Its exit code (128 + the signal natively, the exception code on win32,
    // when it faulted), or nothing when it has not ended by `seconds` from now:
    // then it is killed.
    std::optional<int> await(double seconds);

private:
    bool started_ = false;
#if defined(_WIN32)
    void* process_ = nullptr;
#else
    int pid_ = -1;
#endif
};

}  // namespace testing_support
