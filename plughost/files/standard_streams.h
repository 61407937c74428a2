// The standard streams of a command-line run: every write to standard
// output is checked (a full disk, a closed stream, a pipe whose reader left
// while SIGPIPE is ignored), and a stream the run was started without is
// held by a descriptor that fails every use, so that no file the run opens
// takes its number (a table printed to a closed standard output would
// otherwise land in the first file opened).
#pragma once

#include <string>

namespace plughost {

// Call first in main: holds the closed streams, and at exit flushes
// standard output; a write to it that failed at any time ends the process
// with exit code 1 and "`program`: cannot write to standard output: why".
// `program` is kept, not copied.
void checkStandardStreams(const char* program);

// Flushes standard output; false with "cannot write to standard output:
// why" once any write to it failed (`earlierErrno` says why when the write
// that failed was an earlier one, as errno right after it). The failure is
// then taken as said: the check at exit does not say it again.
bool standardOutputWritten(std::string& error, int earlierErrno = 0);

}  // namespace plughost
