/*
 * Keeps descriptors 0 to 2 occupied and reports failed writes to standard output once.
 * checkStandardStreams registers a check at exit that shares standardOutputWritten with direct
 * callers; since that function clears the stream's error flag, a failure already reported is not
 * repeated.
 */
#include "plughost/files/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace plughost {

namespace {

const char* programName = "plughost";

#if !defined(_WIN32)
// Standard input opened for writing and standard output for reading fail
// every read and write with EBADF, as the closed streams did.
void holdIfClosed(int descriptor, int flags) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) return;
    const int held = open("/dev/null", flags);
    // open takes the lowest free number, which may be the closed one itself; then nothing is left
    // to move.
    if (held < 0 || held == descriptor) return;
    dup2(held, descriptor);
    close(held);
}
#endif

void checkAtExit() {
    std::string error;
    if (standardOutputWritten(error)) return;
    std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
    // exit may not be called again from an exit handler; _exit sets the code directly.
    _exit(1);
}

}  // namespace

void checkStandardStreams(const char* program) {
    programName = program;
#if !defined(_WIN32)
    holdIfClosed(0, O_WRONLY);
    holdIfClosed(1, O_RDONLY);
    holdIfClosed(2, O_WRONLY);
#endif
    std::atexit(checkAtExit);
}

bool standardOutputWritten(std::string& error, int earlierErrno) {
    const bool failedEarlier = std::ferror(stdout) != 0;
    // Cleared so that a failed flush is not explained by an older error.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = !flushed ? errno : failedEarlier ? earlierErrno : 0;
    if (flushed && !failedEarlier) return true;
    error = "cannot write to standard output";
    if (reason != 0) error += std::string(": ") + std::strerror(reason);
    std::clearerr(stdout);  // said once
    return false;
}

}  // namespace plughost
