// Where a name leads on disk, so that two names of one file are told alike
// whatever their spelling: an existing file by its device and inode (its
// volume serial number and file index on Windows), through links; a name
// not yet there by its folder and its last part.
#pragma once

#include <cstdint>
#include <string>

namespace plughost {

struct FilePlace {
    bool exists = false;
    bool regular = false;      // an existing plain file (not a device, pipe or folder)
    std::uint64_t device = 0;  // the file's, or for a name not there its folder's
    std::uint64_t index = 0;
    std::string name;         // for a name not there: its last part, as it would be made
    std::uint32_t links = 0;  // the names an existing file has (hard links)
    bool identified = false;  // false: the file or its folder could not be examined
};

// "-" is the standard output when `output`, else the standard input.
FilePlace locateFile(const std::string& path, bool output);

// Both reach the same file, or would make the same one.
bool samePlace(const FilePlace& a, const FilePlace& b);

// The null device, where any number of writes may go.
bool isNullDevice(const FilePlace& place);

// A link is followed to the file it names (a relative link read from its own
// folder); false past 16 links.
bool followLinks(const std::string& path, std::string& target);

}  // namespace plughost
