// Reading the parameter block line by line through a load state, skipping
// blank and comment lines, and counting every physical line for reports.
#pragma once

#include "host/load_save.h"

// A physical line is read into this many bytes: at most 254 characters in
// byte mode, 255 asked of the host in line mode, with room for a terminator.
inline constexpr int kBlockLineSize = 256;

// The longest line text both modes read whole: 254 characters.
inline constexpr int kLongestReadLine = kBlockLineSize - 2;

struct BlockLine {
    char text[kBlockLineSize];
};

// Starts counting a block's lines afresh. The count is raised before every
// read, so the block's first line is line 2.
void startLineCount();

// The count of line reads since the block began, plus one.
int lineCount();

// The last physical line read, trailing blanks removed; empty when that read
// found no line. Valid until the next read.
const char* lastLineRead();

// The next line that is neither blank nor a comment (first character after
// blanks and tabs one of # % /), without its leading and trailing blanks,
// tabs and newlines; it points into `line`. Null at the end of the data, on
// a byte-mode line of 255 bytes without end, or for a state of another mode.
const char* readSignificantLine(const LoadState* state, BlockLine& line);
