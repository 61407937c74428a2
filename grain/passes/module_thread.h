// Threads of the module that a host may outlive: it may return from main,
// call ExitProcess or unload the module while one of them still runs or
// sleeps, and it must never find one running in an unloaded module.
//
// On Windows each thread holds its own reference on the module file and drops
// it only as it exits (FreeLibraryAndExitThread): a host's FreeLibrary then
// never unmaps code a thread still runs, and the module never has to wait for
// a thread where Windows forbids it (at process exit the threads are already
// gone; at FreeLibrary the loader lock, which an exiting thread needs, is
// held). Natively no thread can leave a library that it unloads itself, so
// the module waits for its threads before the library goes; nothing an
// exiting thread needs is held then.
#pragma once

#if !defined(_WIN32)
#include <pthread.h>
#endif

struct ModuleThread {
#if defined(_WIN32)
    void* handle = nullptr;  // the thread's HANDLE
#else
    pthread_t thread{};
#endif
    bool started = false;  // until finishModuleThread
    void (*body)(void* argument) = nullptr;
    void* argument = nullptr;
};

// Runs body(argument) on a new thread; false (nothing started) when no thread
// can be had. The record stays where it is until finishModuleThread.
bool startModuleThread(ModuleThread& thread, void (*body)(void*), void* argument);

// Once the body has returned or is about to: waits for the thread to end and
// releases the record. On Windows the wait is bounded (the thread keeps the
// module loaded by itself, so giving up is safe, and a host holding the
// loader lock must not be kept waiting).
void finishModuleThread(ModuleThread& thread);
