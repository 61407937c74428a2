// Files the tool writes, written safely: the bytes go to a temporary file
// beside the target, which is renamed over the target only once every byte
// is written and the file closed without error, and takes the replaced
// file's mode (and owner where the process may give it). A failed write (a full
// disk) leaves the target as it was and no temporary file behind. "-" is
// the standard output; a device or pipe is written in place.
#pragma once

#include <string>
#include <string_view>

namespace plughost {

// False with `error` naming the file when any step fails.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error);

// True when writing `path` may replace what is there: nothing, a device or
// pipe, or a plain file this process may write (as `cp` would) under that
// one name (a new file would part hard links). False with `error` naming
// the file and why.
bool checkReplaceable(const std::string& path, std::string& error);

// For a temporary file a write left behind (its process was killed before
// the rename), the name of the file it was for (cut as the temporary's name
// was, where that had to be cut to fit); "" for any other name.
std::string temporaryTarget(const std::string& path);

}  // namespace plughost
