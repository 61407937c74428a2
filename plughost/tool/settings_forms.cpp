/*
 * Converts settings between file bytes and a block of null-ended lines. Reading tells the two
 * forms apart by content: bytes holding a null are taken as a block unchanged, others are split as
 * text. `settingsFileBytes` goes the other way and writes either form.
 */
#include "plughost/tool/settings_forms.h"

#include <algorithm>
#include <cctype>

#include "plughost/filter/filter_settings.h"
#include "plughost/services/memory_states.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool startsUtf16(std::string_view bytes) { return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"); }

}  // namespace

bool settingsFileBlock(std::string_view bytes, std::string& block, std::string& note, std::string& error) {
    note.clear();
    if (bytes.empty()) return error = "the file is empty", false;
    // Must come before the search for a null: ASCII text saved as UTF-16 is full of zero bytes and
    // would pass as a block.
    if (startsUtf16(bytes)) return error = "it is UTF-16 text; save it as UTF-8 or plain ASCII text", false;
    const bool marked = bytes.starts_with(kUtf8Mark);
    // The mark is dropped before either form is handled, so it never becomes part of the first
    // line.
    if (marked) bytes.remove_prefix(kUtf8Mark.size());
    if (bytes.find('\0') != std::string_view::npos) {
        if (marked)
            note =
                "it starts with a UTF-8 byte-order mark, which the panel's L button does not read; it is skipped "
                "here";
        block.assign(bytes);
        return true;
    }
    block.clear();
    int lineNumber = 0;
    for (const std::string& line : plughost::textLines(std::string(bytes))) {
        ++lineNumber;
        // A carriage return still inside a line after splitting would end up within a setting, so
        // the file is refused with its line number.
        if (line.find('\r') != std::string::npos)
            return error = "line " + std::to_string(lineNumber) +
                           " holds a carriage return that ends no line (old Mac line ends?); use LF or CR LF",
                   false;
        block.append(line).push_back('\0');
    }
    return true;
}

bool wantsTextSettings(std::string_view path) {
    constexpr std::string_view kText = ".txt";
    if (path.size() < kText.size()) return false;
    std::string_view end = path.substr(path.size() - kText.size());
    // Only the path's side is lowered, so "A.TXT" matches. The cast is needed because
    // `std::tolower` is undefined for negative char values.
    return std::equal(end.begin(), end.end(), kText.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string settingsFileBytes(const std::string& block, bool text) {
    if (!text) return block;
    std::string lines;
    // Empty lines are dropped, so text written from a block can have fewer lines than the block.
    for (const std::string& line : plughost::blockLines(block))
        if (!line.empty()) lines.append(line).push_back('\n');
    return lines;
}
