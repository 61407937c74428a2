// Text from outside (a module's message, a file's bytes) made safe to print:
// every byte that is not printable ASCII shown as \xHH (and a backslash
// before an x, so an escape is never ambiguous), cut to `limit` bytes
// of input with "..." after, so garbage never reaches the terminal raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plughost {

std::string printableText(std::string_view text, size_t limit = 200);

}  // namespace plughost
