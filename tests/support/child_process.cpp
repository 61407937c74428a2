/*
 * Starts a program as a child process and waits for it with a time limit, once with the Win32
 * calls and once with the POSIX ones. The constructor records whether the start worked, await
 * reports the exit code or nothing, and the destructor ends a child that is still running and
 * releases it.
 */
#include "tests/support/child_process.h"

#include <chrono>
#include <filesystem>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "plughost/loading/module_file.h"

namespace testing_support {

std::string programBeside(const std::string& name) {
#if defined(_WIN32)
    const char* suffix = ".exe";
#else
    const char* suffix = "";
#endif
    return (std::filesystem::path(plughost::modulePath(name)).parent_path() / (name + suffix)).string();
}

#if defined(_WIN32)

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& arguments) {
    std::string line = "\"" + path + "\"";
    // Quotes keep an argument with spaces in one piece, since Windows passes a single command
    // line.
    for (const std::string& argument : arguments) line += " \"" + argument + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    started_ = true;
}

ChildProcess::~ChildProcess() {
    if (!started_) return;
    TerminateProcess(process_, 1);
    // TerminateProcess only requests the end, so the wait makes sure the child is gone.
    WaitForSingleObject(process_, INFINITE);
    CloseHandle(process_);
}

std::optional<int> ChildProcess::await(double seconds) {
    if (!started_) return std::nullopt;
    if (WaitForSingleObject(process_, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return static_cast<int>(code);
}

#else

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    started_ = posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

ChildProcess::~ChildProcess() {
    if (!started_ || pid_ < 0) return;
    kill(pid_, SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie.
    waitpid(pid_, nullptr, 0);
}

std::optional<int> ChildProcess::await(double seconds) {
    if (!started_ || pid_ < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Once reaped, the id may be given to another process, so the destructor must not
            // signal it.
            pid_ = -1;
            // A child ended by SIGSEGV, signal 11, gives 139.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

#endif

}  // namespace testing_support
