#include <windows.h>

#include "grain/passes/module_thread.h"

namespace {

// Long enough for a woken thread to leave on a busy machine.
constexpr DWORD kLongestFinish = 5000;

// Any address inside this module names it.
const char kInThisModule = 0;

DWORD WINAPI runModuleThread(void* record) {
    const auto& thread = *static_cast<const ModuleThread*>(record);
    void (*body)(void*) = thread.body;
    void* argument = thread.argument;
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&kInThisModule), &module);
    body(argument);
    // Returns into kernel32, never into this module, which may be gone once
    // the reference is dropped.
    FreeLibraryAndExitThread(module, 0);
}

}  // namespace

bool startModuleThread(ModuleThread& thread, void (*body)(void*), void* argument) {
    HMODULE module = nullptr;
    // The thread's own reference, taken before it starts so that the module
    // cannot go between its start and its first instruction.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&kInThisModule), &module))
        return false;
    thread.body = body;
    thread.argument = argument;
    HANDLE handle = CreateThread(nullptr, 0, runModuleThread, &thread, 0, nullptr);
    if (!handle) {
        FreeLibrary(module);
        return false;
    }
    thread.handle = handle;
    thread.started = true;
    return true;
}

void finishModuleThread(ModuleThread& thread) {
    if (!thread.started) return;
    WaitForSingleObject(thread.handle, kLongestFinish);
    CloseHandle(thread.handle);
    thread.handle = nullptr;
    thread.started = false;
}
