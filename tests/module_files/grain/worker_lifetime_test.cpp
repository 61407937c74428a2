// The fast passes keep their worker threads between frames and end them with
// the last filter instance: a host that then unloads the module finds no
// thread of it running.
#include <gtest/gtest.h>

#include <thread>

#if defined(_WIN32)
#include <windows.h>
#include <tlhelp32.h>
#else
#include <dirent.h>
#endif

#include "tests/support/filter_module.h"

using testing_support::FilterModule;
using testing_support::uniformFrame;

namespace {

// The threads of this process, as the system counts them.
int processThreads() {
    int count = 0;
#if defined(_WIN32)
    // The snapshot lists threads of the whole system, so the loop has to pick out this process by
    // its owner id.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    // Thread32First fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
#else
    // The directory holds one entry for each thread, named by its number; the loop skips the dot
    // entries.
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
#endif
    return count;
}

}  // namespace

// Compares thread counts at four stages: before the module is opened, after a first and a second
// frame, with one instance left, and with none. The two frames have equal content, so their
// outputs must match too.
TEST(WorkerLifetime, WorkersLastAcrossFramesAndEndWithTheLastInstance) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: the passes run on the host's thread";
    const int before = processThreads();
    // A failed count gives -1 and stops the test here, before it could serve as the baseline.
    ASSERT_GT(before, 0);
    FilterModule filter;
    const char* error = nullptr;
    // The second instance makes it possible to tell the end of one instance from the end of the
    // last.
    void* second = filter.handler.create(&error);
    ASSERT_NE(second, nullptr);
    for (const char* apply : {"APPLY=1", "APPLY=5"}) {
        ASSERT_TRUE(filter.set({apply}));
        plughost::FrameImage first = uniformFrame(64, 48, 90, 120, 150, 255);
        filter.process(first);
        const int during = processThreads();
        EXPECT_GT(during, before) << apply << ": the workers stay for the next frame";
        plughost::FrameImage again = uniformFrame(64, 48, 90, 120, 150, 255);
        filter.process(again);
        EXPECT_EQ(processThreads(), during) << apply << ": the next frame reuses them";
        EXPECT_EQ(again.outputRGBA(), first.outputRGBA()) << apply;
    }
    filter.handler.destroy(second);
    EXPECT_GT(processThreads(), before) << "an instance is left: its workers stay";
    filter.handler.destroy(filter.instance);
    // The instance was destroyed by hand just above, so the module object must not keep its
    // pointer.
    filter.instance = nullptr;
    // The count is taken at once, so the workers must have ended by the time destroy returns.
    EXPECT_EQ(processThreads(), before) << "no thread of the module after the last instance";
}
