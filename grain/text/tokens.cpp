/*
 * Splits a line into words without changing it: lineToken hands out views into the caller's text,
 * which must outlive them. Since a view has no terminator, tokenNumber converts a bounded copy,
 * and tokenWholeNumber builds on that. tokenShortInteger reads its digits straight from the view.
 */
#include "grain/text/tokens.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/text_field.h"
#include "grain/text/whole_number.h"

namespace {

bool separates(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A token is at most a line long; a copy terminates it for the converter.
struct TokenText {
    char text[256];
};

TokenText terminated(std::string_view token) {
    TokenText copy{};
    // Text beyond 255 characters is dropped, keeping the last byte for the terminator.
    const size_t length = std::min(token.size(), sizeof copy.text - 1);
    std::memcpy(copy.text, token.data(), length);
    copy.text[length] = '\0';
    return copy;
}

}  // namespace

bool lineToken(const char* line, int n, std::string_view& token) {
    if (!line || n < 1) return false;
    const char* c = line;
    for (int i = 1;; ++i) {
        while (*c != '\0' && separates(*c)) ++c;
        if (*c == '\0') return false;
        const char* start = c;
        while (*c != '\0' && !separates(*c)) ++c;
        if (i == n) {
            token = std::string_view(start, static_cast<size_t>(c - start));
            return true;
        }
    }
}

double tokenNumber(std::string_view token) {
    TokenText copy = terminated(token);
    return std::strtod(copy.text, nullptr);
}

// Truncation comes before the range check: "-2.7" gives -2, "3e9" gives 2147483647.
int32_t tokenWholeNumber(std::string_view token) { return saturatedInt32(std::trunc(tokenNumber(token))); }

uint16_t tokenShortInteger(std::string_view token) {
    size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
    // Unsigned arithmetic wraps, and its low 16 bits are those of the true value.
    uint32_t value = 0;
    // "70000" leaves 4464, which is 70000 - 65536; an exponent or decimal point ends the digits,
    // so "12.9" gives 12.
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(token[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<uint16_t>(value);
}

void referenceText(const char* line, char* field, size_t capacity) {
    const char* at = line ? std::strchr(line, '@') : nullptr;
    if (!at) {
        copyTextField(field, capacity, "");
        return;
    }
    const char* start = at + 1;
    const char* end = std::strchr(start, '@');
    const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
    // The text may end at the second at sign rather than a zero byte, so it is terminated in a
    // copy first: "a @My Item@ b" gives "My Item".
    TokenText copy = terminated(std::string_view(start, length));
    copyTextField(field, capacity, copy.text);
}
