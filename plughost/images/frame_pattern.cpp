#include "plughost/images/frame_pattern.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The widest field: wider ones would not fit the number's buffer whole, and
// frames cut short would share a name.
constexpr int kWidestField = 100;

// Finds the field "%d" / "%0Nd": its start, length and width. Returns the
// number of fields; any other conversion, or a field wider than the widest,
// makes the pattern invalid (-1).
int scanFields(const std::string& p, size_t& start, size_t& length, int& width) {
    int fields = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '%') continue;
        if (i + 1 < p.size() && p[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        int w = 0;
        while (j < p.size() && std::isdigit(static_cast<unsigned char>(p[j])))
            w = std::min(w * 10 + (p[j++] - '0'), kWidestField + 1);
        if (j >= p.size() || p[j] != 'd' || w > kWidestField) return -1;
        start = i, length = j - i + 1, width = w;
        ++fields;
        i = j;
    }
    return fields;
}

std::string unescapePercents(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

}  // namespace

bool isFramePattern(const std::string& pattern) {
    size_t start, length;
    int width;
    return scanFields(pattern, start, length, width) == 1;
}

std::string expandFramePattern(const std::string& pattern, int frame) {
    size_t start = 0, length = 0;
    int width = 0;
    if (scanFields(pattern, start, length, width) != 1) return pattern;
    char number[128];
    std::snprintf(number, sizeof number, "%0*d", width, frame);
    return unescapePercents(pattern.substr(0, start)) + number + unescapePercents(pattern.substr(start + length));
}

bool splitFramePattern(const std::string& pattern, std::string& prefix, std::string& suffix) {
    size_t start = 0, length = 0;
    int width = 0;
    if (scanFields(pattern, start, length, width) != 1) return false;
    prefix = unescapePercents(pattern.substr(0, start));
    suffix = unescapePercents(pattern.substr(start + length));
    return true;
}
