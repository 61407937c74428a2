#include "grain/tables/shared_directory.h"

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

// A block with its header filled and hold count 0; null when memory is short
// (or the size leaves no room for the header).
void* newNamedBlock(const char* name, size_t size) {
    if (size > SIZE_MAX - sizeof(NamedBlockHeader)) return nullptr;
    auto* header = static_cast<NamedBlockHeader*>(grainAllocate(sizeof(NamedBlockHeader) + size));
    if (!header) return nullptr;
    header->firstMarker = kNamedBlockFirstMarker;
    header->holds = 0;
    header->self = header;
    header->data = header + 1;
    copyTextField(header->name, sizeof header->name, name);
    header->secondMarker = kNamedBlockSecondMarker;
    return header->data;
}

int32_t slotOf(const SharedDirectory& directory, const void* data) {
    for (int32_t slot = 0; slot < directory.blockCount; ++slot) {
        if (directory.blocks[slot] == data) return slot;
    }
    return -1;
}

}  // namespace

void* findNamedBlock(const char* directoryName, const char* name) {
    SharedDirectory* directory = openExistingDirectory(directoryName);
    if (!directory) return nullptr;
    void* found = nullptr;
    for (int32_t slot = 0; slot < directory->blockCount && !found; ++slot) {
        void* data = directory->blocks[slot];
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
    if (directory->blockCount < kDirectoryBlockLimit) data = newNamedBlock(name, size);
    if (data) {
        directory->blocks[directory->blockCount] = data;
        ++directory->blockCount;
        ++directory->registrations;
    } else if (created) {
        // A directory exists only while it lists blocks: one made for a
        // registration that failed goes again.
        closeNamedMemory(directory->mapping);
    }
    closeDirectoryView(directory);
    return data;
}

int32_t adjustNamedBlockHold(void* data, int32_t delta) {
    if (!data) return 0;
    NamedBlockHeader* header = namedBlockHeader(data);
    header->holds += delta;
    return header->holds;
}

void removeNamedBlock(const char* directoryName, void* data) {
    if (!data || !carriesBlockMarkers(data)) return;
    SharedDirectory* directory = openExistingDirectory(directoryName);
    if (!directory) return;
    int32_t slot = slotOf(*directory, data);
    if (slot >= 0) {
        int32_t last = directory->blockCount - 1;
        for (int32_t move = slot; move < last; ++move) directory->blocks[move] = directory->blocks[move + 1];
        directory->blocks[last] = nullptr;
        grainRelease(namedBlockHeader(data));
        directory->blockCount = last;
        if (last == 0) closeNamedMemory(directory->mapping);
    }
    closeDirectoryView(directory);
}
