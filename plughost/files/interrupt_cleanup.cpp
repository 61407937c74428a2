#include "plughost/files/interrupt_cleanup.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plughost/files/temporary_files.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <pthread.h>
#include <unistd.h>

#include <thread>
#endif

namespace plughost {

namespace {

const char* programName = "plughost";

void sayInterrupted() {
    char line[128];
    std::snprintf(line, sizeof line, "%s: interrupted\n", programName);
#if defined(_WIN32)
    _write(2, line, static_cast<unsigned>(std::strlen(line)));
#else
    ssize_t ignored = write(2, line, std::strlen(line));
    (void)ignored;
#endif
}

#if defined(_WIN32)

// The C runtime calls this on a thread of its own for Ctrl-C and Ctrl-Break.
void onInterrupt(int signal) {
    removeTemporaryFilesForGood();
    sayInterrupted();
    _exit(128 + signal);
}

#else

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool ignoredAtStart(int signal) {
    struct sigaction current;
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// No handler runs: the signal waits for this thread, which may take the
// lock the writers hold while they make or rename a temporary file.
[[noreturn]] void takeSignals(sigset_t signals) {
    int signal = 0;
    while (sigwait(&signals, &signal) != 0) {}
    removeTemporaryFilesForGood();
    sayInterrupted();
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached while the default action ends the process
}

#endif

}  // namespace

void removeTemporaryFilesOnInterrupt(const char* program) {
    programName = program;
#if defined(_WIN32)
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGBREAK, onInterrupt);
#else
    sigset_t signals;
    sigemptyset(&signals);
    bool any = false;
    for (int signal : kSignals)
        if (!ignoredAtStart(signal)) sigaddset(&signals, signal), any = true;
    if (!any) return;
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(takeSignals, signals).detach();
#endif
}

}  // namespace plughost
