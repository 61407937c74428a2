// Looking into shared directories from a test, the way the module sees them.
#pragma once

#include <string>
#include <vector>

#include "grain/tables/shared_directory.h"
#include "plughost/host/host.h"

namespace grain_testing {

// The directory the module names after a host instance number.
std::string directoryNameFor(const void* hostInstanceNumber);
// The one a module forms on this host while it offers "Host Display Info".
std::string directoryNameOf(const plughost::Host& host);
// A directory name used by nothing but the calling test (unique per process).
std::string privateDirectoryName(const char* test);

bool directoryExists(const std::string& name);

// A mapped view of an existing directory for reading its layout; get() is
// null when there is no such directory.
class DirectoryView {
public:
    explicit DirectoryView(const std::string& name);
    ~DirectoryView();
    DirectoryView(const DirectoryView&) = delete;
    DirectoryView& operator=(const DirectoryView&) = delete;
    const SharedDirectory* get() const { return directory_; }
    // For writing into it as another copy of the module might have.
    SharedDirectory* edit() { return directory_; }
    std::vector<void*> blocks() const;

private:
    SharedDirectory* directory_ = nullptr;
};

// Fills a directory up to its limit but `free` slots, so that no (or only
// `free` more) blocks can be registered; empties it again when destroyed.
// The fill is one block of its own listed over and over, which spares a
// registration per slot.
class FilledDirectory {
public:
    explicit FilledDirectory(const std::string& name, int free = 0);
    ~FilledDirectory();
    FilledDirectory(const FilledDirectory&) = delete;
    FilledDirectory& operator=(const FilledDirectory&) = delete;
    // How many slots the fill took.
    int size() const { return padded_ + (filler_ ? 1 : 0); }

private:
    std::string name_;
    void* filler_ = nullptr;
    int padded_ = 0;
};

}  // namespace grain_testing
