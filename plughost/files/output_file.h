// Files the tool writes, written safely: the bytes go to a temporary file
// beside the target, which is renamed over the target only once every byte
// is written and the file closed without error. A failed write (a full
// disk) leaves the target as it was and no temporary file behind. "-" is
// the standard output; a device or pipe is written in place.
#pragma once

#include <string>
#include <string_view>

namespace plughost {

// False with `error` naming the file when any step fails.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error);

// For a temporary file a write left behind (its process was killed before
// the rename), the name of the file it was for; "" for any other name.
std::string temporaryTarget(const std::string& path);

// True when both names reach the same existing file, or are the same name.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace plughost
