/*
 * Turns option text into numbers with `std::from_chars`, which ignores the locale and reports
 * where it stopped, so text left over is refused. Each parser works on locals and assigns its
 * outputs only once everything has passed; a refused value leaves the caller's variables as they
 * were. The range, chunk and region parsers cut the text at separators and hand the pieces to
 * `parseInt32`. `chunkOfRange` checks nothing and needs an index and count within the limits that
 * `parseChunk` enforces.
 */
#include "plughost/tool/option_values.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isDecimalNumberText(std::string_view text) {
    // from_chars accepts "inf", "nan" and hexadecimal floats; a user's number is decimal.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    return !text.empty();
}

// The position of the '-' that separates A from B in "A-B": the first one
// after the first character (A may start with a sign).
size_t rangeDash(std::string_view text) { return text.size() < 2 ? std::string_view::npos : text.find('-', 1); }

}  // namespace

bool parseInt32(std::string_view text, int& value) {
    // `from_chars` takes a leading '-' but no '+', so one plus is dropped first.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    long long wide = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
}

bool parseCount(std::string_view text, uint64_t& value) {
    uint64_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The unsigned `from_chars` refuses any sign, so "-1" fails here instead of wrapping to a huge
    // count.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || parsed == 0) return false;
    value = parsed;
    return true;
}

bool parseFiniteNumber(std::string_view text, double& value) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (!isDecimalNumberText(text)) return false;
    double parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

std::string numberText(double value) {
    char text[32];  // the longest shortest form, "-2.2250738585072014e-308", has 24
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // `to_chars` writes no terminating null; the length comes from `end`.
    return std::string(text, ec == std::errc() ? end : text);
}

bool parseFrameRange(std::string_view text, int& first, int& last) {
    // In "-5--1" the search from index 1 finds the dash at 2, giving -5 and -1; "-5" alone has no
    // such dash and is refused.
    size_t dash = rangeDash(text);
    if (dash == std::string_view::npos) return false;
    int a = 0, b = 0;
    if (!parseInt32(text.substr(0, dash), a) || !parseInt32(text.substr(dash + 1), b) || b < a) return false;
    first = a, last = b;
    return true;
}

bool parseChunk(std::string_view text, int& index, int& count) {
    size_t slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    int k = 0, n = 0;
    if (!parseInt32(text.substr(0, slash), k) || !parseInt32(text.substr(slash + 1), n)) return false;
    if (n < 1 || k < 1 || k > n) return false;
    index = k, count = n;
    return true;
}

void chunkOfRange(int first, int last, int index, int count, long long& chunkFirst, long long& chunkLast) {
    // Widened before subtracting, as a range over all of int holds 2^32 frames.
    long long frames = static_cast<long long>(last) - first + 1;
    // Frames 1..10 in 3 pieces give 1-3, 4-6 and 7-10. A piece ends one before the next one's
    // start by the same formula, so rounding leaves no gap or overlap.
    chunkFirst = first + frames * (index - 1) / count;
    chunkLast = first + frames * index / count - 1;
}

bool parseRegion(std::string_view text, std::array<int, 4>& region) {
    std::array<int, 4> parsed{};
    for (size_t i = 0; i < parsed.size(); ++i) {
        // The last number takes all the remaining text, so a fifth value ("4,5") reaches
        // `parseInt32` and is refused.
        size_t comma = i + 1 < parsed.size() ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !parseInt32(text.substr(0, comma), parsed[i])) return false;
        text.remove_prefix(comma == text.size() ? comma : comma + 1);
    }
    region = parsed;
    return true;
}
