// Files the tool reads whole, with a ceiling: a settings or scene file far
// larger than any valid one is refused before it is read, and "-" is the
// standard input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace plughost {

// The whole file (standard input for "-"), or false with `error` saying why:
// missing, a directory, unreadable, or larger than `limit` bytes.
bool readInputFile(const std::string& path, size_t limit, std::string& contents, std::string& error);

// For a stream (standard input, a pipe, a device), whose size shows only as
// it is read: given its first bytes (up to 64 KB, fewer when it ends
// sooner), the most bytes the whole may have, or 0 with `error` set to stop.
using StreamBound = std::function<size_t(std::string_view first, std::string& error)>;

// readInputFile, a stream's bytes also bounded by what its first bytes tell.
bool readInputFile(const std::string& path, size_t limit, const StreamBound& bound, std::string& contents,
                   std::string& error);

}  // namespace plughost
