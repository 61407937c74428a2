/*
 * Runs module threads on pthreads, joining each one at its finish.
 */
#include "grain/passes/module_thread.h"

namespace {

void* runModuleThread(void* record) {
    const auto& thread = *static_cast<const ModuleThread*>(record);
    thread.body(thread.argument);
    return nullptr;
}

}  // namespace

bool startModuleThread(ModuleThread& thread, void (*body)(void*), void* argument) {
    // Stored before pthread_create, since the new thread may read the record at once.
    thread.body = body;
    thread.argument = argument;
    if (pthread_create(&thread.thread, nullptr, runModuleThread, &thread) != 0) return false;
    thread.started = true;
    return true;
}

void finishModuleThread(ModuleThread& thread) {
    // Makes finishing a never-started or already joined record harmless.
    if (!thread.started) return;
    pthread_join(thread.thread, nullptr);
    thread.started = false;
}
