// Process-wide memory objects found by name: what the shared directory of
// named blocks is kept in. win32: file mappings backed by the paging file;
// native: the registry of the grain_named_memory library, which every copy of
// the module loaded in a process (and every test) shares.
#pragma once

#include <cstddef>

extern "C" {

typedef void* NamedMemoryHandle;

// Creates the object called `name` with `size` bytes (cleared), or opens it
// when it exists already; *existed tells which. Null when the system refuses.
NamedMemoryHandle createOrOpenNamedMemory(const char* name, size_t size, bool* existed);

// A read-write view of the object's first `size` bytes, or null. A view keeps
// the object alive after its handles are closed, until it is unmapped.
void* mapNamedMemory(NamedMemoryHandle handle, size_t size);
void unmapNamedMemory(void* view);

// The object is discarded when its last handle and last view are gone.
// A null handle, or one that is not open, is ignored.
void closeNamedMemory(NamedMemoryHandle handle);

}  // extern "C"
