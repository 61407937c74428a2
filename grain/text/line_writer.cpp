/*
 * Formats lines in stack buffers and hands them to the save state's write function.
 * writeNumberLine picks the number's notation, then goes through writeBlockLine, which cuts the
 * text and counts its bytes.
 */
#include "grain/text/line_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>

#include "grain/text/line_reader.h"

namespace {

bool canWrite(const SaveState* state) { return state && state->write; }

// The shortest decimal text that reads back to exactly this double.
void writeShortestNumber(char* text, size_t size, double value) {
    // to_chars writes no terminator, so one byte is held back for it.
    const std::to_chars_result written = std::to_chars(text, text + size - 1, value);
    *(written.ec == std::errc{} ? written.ptr : text) = '\0';
}

}  // namespace

int writeBlockLine(const SaveState* state, const char* format, ...) {
    if (!canWrite(state)) return 0;
    char line[kWrittenLineSize];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length < 0) length = 0;
    // vsnprintf returns the length the whole text needed: 600 characters are cut to 511 here, and
    // 512 bytes go out.
    length = std::min(length, static_cast<int>(sizeof line) - 1);
    const int bytes = length + 1;  // the zero byte the formatter left behind the text
    state->write(state->host, line, bytes);
    return bytes;
}

int writeNumberLine(const SaveState* state, const char* lead, const char* prefix, const char* keyword, double value) {
    char head[kWrittenLineSize];
    const int headLength = std::snprintf(head, sizeof head, "%s%s%s ", lead, prefix, keyword);
    char number[kWrittenLineSize];
    const int numberLength = std::snprintf(number, sizeof number, "%lf", value);
    // As "%lf", 1e300 takes 308 characters, beyond the reader's 254, so it is written as 1e+300.
    if (headLength < 0 || numberLength < 0 || headLength + numberLength > kLongestReadLine)
        writeShortestNumber(number, sizeof number, value);
    return writeBlockLine(state, "%s%s", head, number);
}

void writePaddingByte(const SaveState* state) {
    if (!canWrite(state)) return;
    const char zero = '\0';
    state->write(state->host, &zero, 1);
}

Indent indentFor(int depth) {
    Indent indent{};
    // Depth is held to 0..16, since 16 levels fill 32 of the 33 bytes: depth 20 gives 32 blanks,
    // depth -1 none.
    const int blanks = std::clamp(depth, 0, static_cast<int>(sizeof indent.text - 1) / 2) * 2;
    std::fill_n(indent.text, blanks, ' ');
    indent.text[blanks] = '\0';
    return indent;
}
