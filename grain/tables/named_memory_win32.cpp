/*
 * Backs named memory with Windows file mappings, leaving the counting of handles and views, and so
 * each object's lifetime, to the system.
 */
#include "grain/tables/named_memory.h"

#include <windows.h>

NamedMemoryHandle createOrOpenNamedMemory(const char* name, size_t size, bool* existed) {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size),
                                        name);
    // Read at once: the next system call may change it.
    bool alreadyThere = GetLastError() == ERROR_ALREADY_EXISTS;
    // A null mapping reports false whatever the error code says, so true comes with a usable
    // handle.
    if (existed) *existed = mapping && alreadyThere;
    return mapping;
}

void* mapNamedMemory(NamedMemoryHandle handle, size_t size) {
    return MapViewOfFile(static_cast<HANDLE>(handle), FILE_MAP_WRITE, 0, 0, size);
}

void unmapNamedMemory(void* view) {
    if (view) UnmapViewOfFile(view);
}

void closeNamedMemory(NamedMemoryHandle handle) {
    if (handle) CloseHandle(static_cast<HANDLE>(handle));
}
