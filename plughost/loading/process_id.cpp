/*
 * Gives the operating system's number for the running process as an int on either platform.
 */
#include "plughost/loading/process_id.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace plughost {

#if defined(_WIN32)
int processId() { return static_cast<int>(GetCurrentProcessId()); }
#else
int processId() { return static_cast<int>(getpid()); }
#endif

}  // namespace plughost
