// The shared directory of named blocks: a named memory object listing the
// blocks that every user of the same directory name can find. Each operation
// opens the directory, works on a view and closes the view before returning.
// Any copy of the module in the process may have written the directory, so
// what it lists is checked before use: only the slots within its size are
// read, a listed address only once its header carries both markers and its
// own addresses, and only blocks this copy allocated are freed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grain/tables/named_memory.h"

inline constexpr int kDirectorySlots = 16384;
// Registration fails once this many blocks are listed.
inline constexpr int kDirectoryBlockLimit = 16383;
inline constexpr int32_t kFirstRegistrationCount = 100;

// The directory's layout in its memory object. Pointer-sized fields; on the
// 32-bit target this is exactly 65548 bytes.
struct SharedDirectory {
    NamedMemoryHandle mapping;  // the creator's handle, which keeps the directory alive
    int32_t blockCount;
    int32_t registrations;          // 100 at creation, plus 1 per registration
    void* blocks[kDirectorySlots];  // data addresses in registration order, no gaps
};

static_assert(sizeof(void*) != 4 || sizeof(SharedDirectory) == 65548, "the 32-bit directory layout");

// The data area of the first block (in registration order) whose name agrees
// with `name` in its first 107 characters; null when none or no directory.
void* findNamedBlock(const char* directoryName, const char* name);

// A new block of `size` data bytes (not cleared) with hold count 0, listed
// last; null when the directory cannot be had, is full, or memory is short.
void* registerNamedBlock(const char* directoryName, const char* name, size_t size);

// Adds delta to the block's hold count, which stops at the ends of the int32
// range, and returns the new count (0 for null or an address that is no block).
int32_t adjustNamedBlockHold(void* data, int32_t delta);

// Unlists a block (every listing of it) and frees it when this copy allocated it; ignores null and
// addresses that are no block. Removing the last block closes the directory.
void removeNamedBlock(const char* directoryName, void* data);

// True while data is a block this copy of the module registered and has not freed.
bool ownsNamedBlock(const void* data);
