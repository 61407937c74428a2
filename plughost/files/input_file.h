// Files the tool reads whole, with a ceiling: a settings or scene file far
// larger than any valid one is refused before it is read, and "-" is the
// standard input.
#pragma once

#include <cstddef>
#include <string>

namespace plughost {

// The whole file (standard input for "-"), or false with `error` saying why:
// missing, a directory, unreadable, or larger than `limit` bytes.
bool readInputFile(const std::string& path, size_t limit, std::string& contents, std::string& error);

}  // namespace plughost
