/*
 * Formats text into a fixed stack buffer and hands it to the save state's write function in one
 * call. Both writers make the same check first, so a missing state or function writes nothing.
 */
#include "grain/text/line_writer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

bool canWrite(const SaveState* state) { return state && state->write; }

}  // namespace

int writeBlockLine(const SaveState* state, const char* format, ...) {
    if (!canWrite(state)) return 0;
    char line[kWrittenLineSize];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length < 0) length = 0;
    // vsnprintf returns the length the whole text needed, so a 600-character result counts as the
    // 511 that fit.
    length = std::min(length, static_cast<int>(sizeof line) - 1);
    const int bytes = length + 1;  // the zero byte the formatter left behind the text
    state->write(state->host, line, bytes);
    return bytes;
}

void writePaddingByte(const SaveState* state) {
    if (!canWrite(state)) return;
    const char zero = '\0';
    state->write(state->host, &zero, 1);
}

Indent indentFor(int depth) {
    Indent indent{};
    // Depth 3 gives 6 blanks; depths beyond 16 stay at 32, negative ones give none.
    const int blanks = std::clamp(depth, 0, static_cast<int>(sizeof indent.text - 1) / 2) * 2;
    std::fill_n(indent.text, blanks, ' ');
    indent.text[blanks] = '\0';
    return indent;
}
