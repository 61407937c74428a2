// An interrupted run (SIGINT, SIGTERM, SIGHUP; Ctrl-C and Ctrl-Break on
// Windows) removes its temporary files, says "interrupted" and ends by the
// same signal, which a shell reports as status 128 + the signal (on Windows
// the exit code is 128 + the signal). A signal the process was started
// ignoring stays ignored.
#pragma once

namespace plughost {

// Call first in main, before any thread starts: on POSIX systems the
// signals are blocked in every thread and taken by one thread of their own,
// so that the removal may wait for a temporary file being made or renamed.
// `program` (kept, not copied) names the process in the message.
void removeTemporaryFilesOnInterrupt(const char* program);

}  // namespace plughost
