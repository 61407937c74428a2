#include "grain/tables/shared_directory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/text_field.h"
#include "grain/tables/allocation.h"
#include "grain/tables/named_block.h"

namespace {

// A view of a directory that already exists (the handle opened for it is
// closed at once: the creator's handle keeps the directory alive), or null.
SharedDirectory* openExistingDirectory(const char* directoryName) {
    bool existed = false;
    NamedMemoryHandle mapping = createOrOpenNamedMemory(directoryName, sizeof(SharedDirectory), &existed);
    if (!mapping) return nullptr;
    SharedDirectory* directory = nullptr;
    if (existed) directory = static_cast<SharedDirectory*>(mapNamedMemory(mapping, sizeof(SharedDirectory)));
    // Closing a handle this call created discards the new, empty object.
    closeNamedMemory(mapping);
    return directory;
}

// As above, but a directory that did not exist is created and set up; its
// handle stays open in the directory's first field until the last block goes.
SharedDirectory* openOrCreateDirectory(const char* directoryName, bool* created) {
    *created = false;
    bool existed = false;
    NamedMemoryHandle mapping = createOrOpenNamedMemory(directoryName, sizeof(SharedDirectory), &existed);
    if (!mapping) return nullptr;
    auto* directory = static_cast<SharedDirectory*>(mapNamedMemory(mapping, sizeof(SharedDirectory)));
    if (existed || !directory) {
        closeNamedMemory(mapping);
        return directory;
    }
    directory->mapping = mapping;
    directory->blockCount = 0;
    directory->registrations = kFirstRegistrationCount;
    *created = true;
    return directory;
}

void closeDirectoryView(SharedDirectory* directory) { unmapNamedMemory(directory); }

// Every block this copy of the module allocated and has not freed, so that
// it frees only those: the directory is written by every copy in the process,
// and what it lists may not be a block at all. The record sits in front of the
// block's header, in the same allocation; its size keeps the data area on the
// allocation's 16-byte alignment.
struct alignas(16) OwnedBlock {
    OwnedBlock* next;
    OwnedBlock* previous;
};

OwnedBlock* gOwnedBlocks = nullptr;

OwnedBlock* ownedRecord(void* data) { return reinterpret_cast<OwnedBlock*>(namedBlockHeader(data)) - 1; }

// A block with its header filled and hold count 0; null when memory is short
// (or the size leaves no room for the header).
void* newNamedBlock(const char* name, size_t size) {
    constexpr size_t kFront = sizeof(OwnedBlock) + sizeof(NamedBlockHeader);
    if (size > SIZE_MAX - kFront) return nullptr;
    auto* owned = static_cast<OwnedBlock*>(grainAllocate(kFront + size));
    if (!owned) return nullptr;
    auto* header = reinterpret_cast<NamedBlockHeader*>(owned + 1);
    header->firstMarker = kNamedBlockFirstMarker;
    header->holds = 0;
    header->self = header;
    header->data = header + 1;
    copyTextField(header->name, sizeof header->name, name);
    header->secondMarker = kNamedBlockSecondMarker;
    owned->previous = nullptr;
    owned->next = gOwnedBlocks;
    if (gOwnedBlocks) gOwnedBlocks->previous = owned;
    gOwnedBlocks = owned;
    return header->data;
}

void freeOwnedBlock(void* data) {
    OwnedBlock* owned = ownedRecord(data);
    if (owned->previous) owned->previous->next = owned->next;
    else gOwnedBlocks = owned->next;
    if (owned->next) owned->next->previous = owned->previous;
    grainRelease(owned);
}

// How many slots hold blocks: the count as written, within the slots there are.
int32_t listedSlots(const SharedDirectory& directory) {
    if (directory.blockCount < 0) return 0;
    return directory.blockCount < kDirectorySlots ? directory.blockCount : kDirectorySlots;
}

// A listed address is read as a block only when it is aligned as a header
// and the header carries both markers and its own addresses.
bool looksLikeBlock(void* data) {
    if (!data || reinterpret_cast<uintptr_t>(data) % alignof(NamedBlockHeader) != 0) return false;
    const NamedBlockHeader* header = namedBlockHeader(data);
    return carriesBlockMarkers(data) && header->self == header && header->data == data;
}

int32_t slotOf(const SharedDirectory& directory, const void* data) {
    for (int32_t slot = 0; slot < listedSlots(directory); ++slot) {
        if (directory.blocks[slot] == data) return slot;
    }
    return -1;
}

}  // namespace

bool ownsNamedBlock(const void* data) {
    for (OwnedBlock* owned = gOwnedBlocks; owned; owned = owned->next)
        if (reinterpret_cast<NamedBlockHeader*>(owned + 1)->data == data) return true;
    return false;
}

void* findNamedBlock(const char* directoryName, const char* name) {
    SharedDirectory* directory = openExistingDirectory(directoryName);
    if (!directory) return nullptr;
    void* found = nullptr;
    for (int32_t slot = 0; slot < listedSlots(*directory) && !found; ++slot) {
        void* data = directory->blocks[slot];
        if (!looksLikeBlock(data)) continue;
        if (std::strncmp(namedBlockHeader(data)->name, name ? name : "", kNamedBlockNameLength) == 0) found = data;
    }
    closeDirectoryView(directory);
    return found;
}

void* registerNamedBlock(const char* directoryName, const char* name, size_t size) {
    bool created = false;
    SharedDirectory* directory = openOrCreateDirectory(directoryName, &created);
    if (!directory) return nullptr;
    void* data = nullptr;
    // A count below zero is no place to append to.
    if (directory->blockCount >= 0 && directory->blockCount < kDirectoryBlockLimit) data = newNamedBlock(name, size);
    if (data) {
        directory->blocks[directory->blockCount] = data;
        ++directory->blockCount;
        // A counter, whatever another copy left in it: it wraps rather than overflows.
        directory->registrations = static_cast<int32_t>(static_cast<uint32_t>(directory->registrations) + 1u);
    } else if (created) {
        // A directory exists only while it lists blocks: one made for a
        // registration that failed goes again.
        closeNamedMemory(directory->mapping);
    }
    closeDirectoryView(directory);
    return data;
}

// The count stops at the ends of its range: wrapping would turn a block
// held without end into one that is freed.
int32_t adjustNamedBlockHold(void* data, int32_t delta) {
    if (!looksLikeBlock(data)) return 0;
    NamedBlockHeader* header = namedBlockHeader(data);
    const int64_t holds = static_cast<int64_t>(header->holds) + delta;
    header->holds = static_cast<int32_t>(std::clamp<int64_t>(holds, INT32_MIN, INT32_MAX));
    return header->holds;
}

void removeNamedBlock(const char* directoryName, void* data) {
    if (!looksLikeBlock(data)) return;
    SharedDirectory* directory = openExistingDirectory(directoryName);
    if (!directory) return;
    if (slotOf(*directory, data) >= 0) {
        // Every listing goes, later slots moving down: a directory that
        // listed the block twice must not keep the address of freed memory.
        const int32_t listed = listedSlots(*directory);
        int32_t kept = 0;
        for (int32_t slot = 0; slot < listed; ++slot)
            if (directory->blocks[slot] != data) directory->blocks[kept++] = directory->blocks[slot];
        for (int32_t slot = kept; slot < listed; ++slot) directory->blocks[slot] = nullptr;
        // Another copy's block is unlisted but left to it: its memory is not ours to free.
        if (ownsNamedBlock(data)) freeOwnedBlock(data);
        directory->blockCount = kept;
        if (kept == 0) closeNamedMemory(directory->mapping);
    }
    closeDirectoryView(directory);
}
