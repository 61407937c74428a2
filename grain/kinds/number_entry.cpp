#include "grain/kinds/number_entry.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

size_t digitsFrom(const char* text, size_t at, size_t end) {
    size_t n = at;
    while (n < end && isDigit(text[n])) ++n;
    return n - at;
}

// The end of the longest leading decimal number in text[at, end): a sign,
// digits with at most one point and at least one digit, then an exponent
// only when it has digits. at itself when there is none.
size_t decimalNumberEnd(const char* text, size_t at, size_t end) {
    size_t n = at;
    if (n < end && (text[n] == '+' || text[n] == '-')) ++n;
    size_t whole = digitsFrom(text, n, end);
    n += whole;
    size_t fraction = 0;
    if (n < end && text[n] == '.') {
        fraction = digitsFrom(text, n + 1, end);
        if (whole + fraction > 0) n += 1 + fraction;
    }
    if (whole + fraction == 0) return at;
    if (n < end && (text[n] == 'e' || text[n] == 'E')) {
        size_t e = n + 1;
        if (e < end && (text[e] == '+' || text[e] == '-')) ++e;
        size_t exponent = digitsFrom(text, e, end);
        if (exponent > 0) n = e + exponent;
    }
    return n;
}

// Out of range: a value too large for a double is the largest of its sign;
// one too small to tell from 0 is 0.
double outOfRange(const char* first, const char* last) {
    bool negative = *first == '-';
    const char* e = first;
    while (e < last && *e != 'e' && *e != 'E') ++e;
    bool tiny = e < last && e + 1 < last && e[1] == '-';
    double big = std::numeric_limits<double>::max();
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -big : big;
}

double leadingNumber(const char* text) {
    if (!text) return 0.0;
    size_t end = 0;
    while (end < kTypedTextLength && text[end] != '\0') ++end;
    size_t at = 0;
    while (at < end && isBlank(text[at])) ++at;
    size_t stop = decimalNumberEnd(text, at, end);
    if (stop == at) return 0.0;
    const char* first = text + at;
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double value = 0.0;
    auto [last, error] = std::from_chars(first, text + stop, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) return outOfRange(first, text + stop);
    if (error != std::errc{}) return 0.0;
    (void)last;
    return value;
}

}  // namespace

double typedValue(const PanelNumber& number, const char* text) {
    double value = leadingNumber(text);
    if (number.displayFormat == kFormatPercent) value *= 0.01;
    if (number.clampEntryMinimum && value < number.entryMinimum) value = number.entryMinimum;
    if (number.clampEntryMaximum && value > number.entryMaximum) value = number.entryMaximum;
    if (number.displayFormat == kFormatWhole) value = std::floor(value + 0.5);
    return value;
}

bool committedValueChanged(double before, double after) { return std::fabs(after - before) >= kCommitChange; }

bool dragNumber(PanelNumber& number, int pixels) {
    double before = number.value;
    double value = before + number.dragStep * pixels;
    if (number.clampDragMinimum && value < number.dragMinimum) value = number.dragMinimum;
    if (number.clampDragMaximum && value > number.dragMaximum) value = number.dragMaximum;
    number.value = value;
    return std::fabs(value - before) > kDragRefresh;
}
