/*
 * Opens shared directories by name from outside the module, to see whether one exists, to map it
 * for reading or editing, and to fill it up for a test. The name helpers give the strings that the
 * other parts take. A filler is registered through the module and then repeated by writing slots
 * directly through a view; its destructor undoes the two steps in reverse order.
 */
#include "tests/grain/tables/shared_directory_probe.h"

#include <cstdint>
#include <cstdio>

#include "plughost/loading/process_id.h"

namespace grain_testing {

std::string directoryNameFor(const void* hostInstanceNumber) {
    char name[48];
    std::snprintf(name, sizeof name, "KVM_%ld_6", static_cast<long>(reinterpret_cast<intptr_t>(hostInstanceNumber)));
    return name;
}

std::string directoryNameOf(const plughost::Host& host) { return directoryNameFor(host.display.mainWindow); }

std::string privateDirectoryName(const char* test) {
    return std::string("grain-test-") + std::to_string(plughost::processId()) + "-" + test;
}

// Opening creates the directory when there is none; closing the handle at once lets go of it
// again, so asking leaves nothing behind.
bool directoryExists(const std::string& name) {
    bool existed = false;
    NamedMemoryHandle handle = createOrOpenNamedMemory(name.c_str(), sizeof(SharedDirectory), &existed);
    closeNamedMemory(handle);
    return existed;
}

DirectoryView::DirectoryView(const std::string& name) {
    bool existed = false;
    NamedMemoryHandle handle = createOrOpenNamedMemory(name.c_str(), sizeof(SharedDirectory), &existed);
    // A directory that this call itself created is not mapped. The mapping stays valid after its
    // handle is closed.
    if (existed) directory_ = static_cast<SharedDirectory*>(mapNamedMemory(handle, sizeof(SharedDirectory)));
    closeNamedMemory(handle);
}

DirectoryView::~DirectoryView() { unmapNamedMemory(directory_); }

// The stored count is used as it stands, so it must lie within the slots.
std::vector<void*> DirectoryView::blocks() const {
    if (!directory_) return {};
    return std::vector<void*>(directory_->blocks, directory_->blocks + directory_->blockCount);
}

FilledDirectory::FilledDirectory(const std::string& name, int free) : name_(name) {
    filler_ = registerNamedBlock(name_.c_str(), "filler", 0);
    if (!filler_) return;
    DirectoryView view(name_);
    auto* directory = const_cast<SharedDirectory*>(view.get());
    if (!directory) return;
    while (directory->blockCount < kDirectoryBlockLimit - free) {
        directory->blocks[directory->blockCount++] = filler_;
        ++padded_;
    }
}

// Unlists every repetition of the filler, wherever later blocks went.
FilledDirectory::~FilledDirectory() {
    if (!filler_) return;
    {
        DirectoryView view(name_);
        auto* directory = const_cast<SharedDirectory*>(view.get());
        if (directory) {
            int32_t kept = 0;
            bool fillerKept = false;
            for (int32_t slot = 0; slot < directory->blockCount; ++slot) {
                void* block = directory->blocks[slot];
                // The first listing of the filler stays for removeNamedBlock to find: A F F B
                // becomes A F B, and the freed slot is set to null.
                if (block == filler_ && fillerKept) continue;
                fillerKept = fillerKept || block == filler_;
                directory->blocks[kept++] = block;
            }
            for (int32_t slot = kept; slot < directory->blockCount; ++slot) directory->blocks[slot] = nullptr;
            directory->blockCount = kept;
        }
    }
    removeNamedBlock(name_.c_str(), filler_);
}

}  // namespace grain_testing
