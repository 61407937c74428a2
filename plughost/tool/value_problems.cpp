/*
 * Judges the text of an option's value and words the first fault it finds. The frame range, chunk
 * and region checks cut the text into pieces, hand them to wholeNumberProblem and put the piece's
 * place or name in front of its answer. The frame rate check leaves the verdict to parseFrameRate
 * and looks for the reason only after a refusal. Nothing is kept between calls, and the numbers
 * read on the way are not handed back.
 */
#include "plughost/tool/value_problems.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>

#include "plughost/services/printable_text.h"
#include "plughost/tool/option_values.h"

namespace {

std::string quoted(std::string_view text) {
    std::string shown(1, '\'');
    return shown.append(plughost::printableText(std::string(text))).append(1, '\'');
}

bool hasDigitsOnly(std::string_view text) {
    // At most one sign is dropped, so "+-5" fails on its second sign and a lone "-" fails for
    // having no digits left.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole number out of the range; `below` tells which end it passes.
std::string beyond(std::string_view text, bool below, long long low, long long high) {
    return plughost::printableText(std::string(text)) + " is " +
           (below ? "below " + std::to_string(low) + ", the smallest"
                  : "above " + std::to_string(high) + ", the largest") +
           " it takes";
}

}  // namespace

std::string wholeNumberProblem(std::string_view text, long long low, long long high) {
    if (text.empty()) return "the value is empty";
    double real = 0;
    if (!hasDigitsOnly(text)) {
        if (parseFiniteNumber(text, real)) return quoted(text) + " is not a whole number";
        return quoted(text) + " is not a number";
    }
    // from_chars accepts a leading minus but no plus, so "+7" has to be read as "7".
    std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    long long value = 0;
    // Only digits with an optional sign get this far, so the one way to fail is overflow, and the
    // sign alone then tells which end was passed.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits past what a long long holds are out of any range on their side.
    if (ec != std::errc() || end != digits.data() + digits.size()) return beyond(text, text[0] == '-', low, high);
    if (value < low || value > high) return beyond(text, value < low, low, high);
    return "";
}

std::string frameRangeProblem(std::string_view text) {
    if (text.empty()) return "the value is empty";
    // The search starts at the second character so that a leading minus stays with the first
    // number: "-5-10" is cut into -5 and 10, "5--3" into 5 and -3, while "-5" has no cut and is
    // checked as a single frame.
    size_t dash = text.size() < 2 ? std::string_view::npos : text.find('-', 1);
    if (dash == std::string_view::npos) return wholeNumberProblem(text, INT_MIN, INT_MAX);
    for (std::string_view end : {text.substr(0, dash), text.substr(dash + 1)})
        if (std::string problem = wholeNumberProblem(end, INT_MIN, INT_MAX); !problem.empty())
            return "in " + quoted(text) + ", " + problem;
    int first = 0, last = 0;
    // The order is compared only after both ends have passed on their own. Equal ends are fine:
    // "7-7" is one frame, "9-7" runs backwards.
    if (parseInt32(text.substr(0, dash), first) && parseInt32(text.substr(dash + 1), last) && last < first)
        return quoted(text) + " runs backwards: " + std::to_string(first) + " is after " + std::to_string(last);
    return "";
}

std::string frameRateProblem(std::string_view text) {
    if (text.empty()) return "the value is empty";
    double rate = 0;
    if (parseFrameRate(text, rate)) return "";
    const size_t slash = text.find('/');
    // Without a slash the rate counts as divided by 1, so the divisor checks below pass and the
    // first substr takes the whole text.
    const std::string_view over = slash == std::string_view::npos ? "1" : text.substr(slash + 1);
    double rateNumber = 0, overNumber = 0;
    if (!parseFiniteNumber(text.substr(0, slash), rateNumber))
        return quoted(text.substr(0, slash)) + " is not a finite decimal number";
    if (!parseFiniteNumber(over, overNumber)) return quoted(over) + " is not a finite decimal number";
    // Stops "25/0" and "25/-1", which leaves the last message to rates whose two numbers read well
    // but whose quotient is out of bounds.
    if (!(overNumber > 0)) return quoted(text) + " divides by " + quoted(over);
    return quoted(text) + " is not above 0 and at most " + numberText(kFastestFrameRate);
}

std::string chunkProblem(std::string_view text) {
    if (text.empty()) return "the value is empty";
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return quoted(text) + " has no '/' between K and N";
    const std::string_view pieces = text.substr(slash + 1);
    // N is checked before K because it is K's upper limit: in "5/4" the 4 passes, and K is then
    // reported as above 4.
    if (std::string problem = wholeNumberProblem(pieces, 1, INT_MAX); !problem.empty()) return "N: " + problem;
    int count = 0;
    parseInt32(pieces, count);
    if (std::string problem = wholeNumberProblem(text.substr(0, slash), 1, count); !problem.empty())
        return "K: " + problem;
    return "";
}

std::string regionProblem(std::string_view text) {
    if (text.empty()) return "the value is empty";
    constexpr const char* kNames[] = {"X0", "Y0", "X1", "Y1"};
    size_t count = 0;
    // Only the first four pieces are checked as numbers; later ones are just counted. An empty
    // piece is still a piece, so "1,2,3," is reported as an empty Y1.
    for (std::string_view rest = text;; ++count) {
        const size_t comma = rest.find(',');
        if (count < std::size(kNames))
            if (std::string problem = wholeNumberProblem(rest.substr(0, comma), INT_MIN, INT_MAX); !problem.empty())
                return std::string(kNames[count]) + ": " + problem;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // count holds the commas passed, one less than the numbers: "1,2,3" leaves it at 2.
    if (count + 1 != std::size(kNames)) return quoted(text) + " holds " + std::to_string(count + 1) + " numbers, not 4";
    return "";
}
