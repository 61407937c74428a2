#include "motion/common/saved_lines.h"

#include <cstdarg>
#include <cstdio>

namespace {

// A host that answers "empty line" forever must not hang the load: after this
// many empty lines before a block, the block counts as missing.
constexpr int kMaxLeadingEmptyLines = 65536;

// One read of the host's line function; the buffer is terminated whatever
// the host wrote or returned. Returns the length, or -1 at the end.
int readOneLine(const LoadState* state, char* buf, int capacity) {
    buf[0] = '\0';
    int length = state->read(state->host, buf, capacity);
    buf[capacity - 1] = '\0';
    if (length < 0) return -1;
    if (length == 0) buf[0] = '\0';
    return length;
}

}  // namespace

SavedLineReader beginSavedLines(const LoadState* state) { return SavedLineReader{state, false, false}; }

bool readSavedLine(SavedLineReader& reader, char* buf, int capacity) {
    if (reader.ended || capacity <= 0) return false;
    int length = readOneLine(reader.state, buf, capacity);
    if (!reader.started) {
        for (int skipped = 0; length == 0; ++skipped) {
            if (skipped == kMaxLeadingEmptyLines) length = -1;
            else length = readOneLine(reader.state, buf, capacity);
        }
        reader.started = true;
    }
    if (length < 0) {
        reader.ended = true;
        return false;
    }
    return true;
}

void writeSavedLine(const SaveState* state, const char* format, ...) {
    // Five "%.7f" fields of the largest doubles fit with room to spare.
    char line[4096];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return;
    if (length >= static_cast<int>(sizeof line)) length = sizeof line - 1;
    state->write(state->host, line, length);
}
