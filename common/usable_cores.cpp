/*
 * Counts the cores in the process's affinity mask, and falls back to the machine's count when the
 * system call fails or reports none.
 */
#include "common/usable_cores.h"

#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#endif

namespace {

// When the system does not say: the machine's count.
unsigned machineCores() {
    unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

}  // namespace

unsigned usableCores() {
#if defined(_WIN32)
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return machineCores();
    unsigned count = 0;
    // Each turn clears the lowest set bit, so 0b1011 takes three turns and counts 3.
    for (; process != 0; process &= process - 1) ++count;
    return count;
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return machineCores();
    int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : machineCores();
#endif
}
