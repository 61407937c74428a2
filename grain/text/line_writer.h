// Writing the parameter block's lines through a save state: each line is its
// text followed by one zero byte, and the length handed over counts that byte.
#pragma once

#include <cstddef>

#include "host/load_save.h"

// Room for any line the block writes: a double in "%lf" alone can take
// more than 300 characters.
inline constexpr size_t kWrittenLineSize = 512;

// Formats one line, writes it with its zero byte and returns the bytes
// written (text and zero byte). Without a state or write function nothing is
// written and 0 is returned.
int writeBlockLine(const SaveState* state, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes "<lead><prefix><keyword> <number>": the number as "%lf" gives it,
// unless that makes a line longer than the reader takes (magnitudes beyond
// about 1e240); then the shortest text that reads back to the same double.
int writeNumberLine(const SaveState* state, const char* lead, const char* prefix, const char* keyword, double value);

// Writes the single zero byte that pads a block to an even length.
void writePaddingByte(const SaveState* state);

// The indentation of a sub-block at a depth: two blanks per level.
struct Indent {
    char text[2 * 16 + 1];
};
Indent indentFor(int depth);
