#include "plughost/services/printable_text.h"

#include <cstdio>

namespace plughost {

std::string printableText(std::string_view text, size_t limit) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A backslash stays, so Windows paths read as they are written, but
        // not before an x, where it would look like one of the escapes.
        const bool escapeLike = c == '\\' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
        if (c >= 0x20 && c < 0x7F && !escapeLike) {
            out += static_cast<char>(c);
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace plughost
