#include "grain/text/line_reader.h"

#include <limits>
#include <cstring>

#include "common/text_field.h"

namespace {

// One load runs at a time; its count and last line are what a report shows.
int gLineCount = 1;
char gLastLine[kBlockLineSize] = "";

constexpr int kLineModeRequest = kBlockLineSize - 1;
constexpr int kByteModeLimit = kBlockLineSize - 1;  // bytes without an end: no line

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isComment(char c) { return c == '#' || c == '%' || c == '/'; }

// Byte by byte: a newline or a zero byte ends the line; any result other
// than one byte ends the data.
bool readByteLine(const LoadState* state, BlockLine& line) {
    for (int i = 0; i < kByteModeLimit; ++i) {
        if (state->read(state->host, &line.text[i], 1) != 1) return false;
        if (line.text[i] == '\n' || line.text[i] == '\0') {
            line.text[i] = '\0';
            return true;
        }
    }
    return false;
}

// One call per line. The buffer starts cleared and its last byte stays a
// terminator, so a host that leaves no terminator, or reports more than it
// was asked for, still hands over a text within the buffer.
bool readLineModeLine(const LoadState* state, BlockLine& line) {
    if (state->read(state->host, line.text, kLineModeRequest) < 0) return false;
    line.text[kBlockLineSize - 1] = '\0';
    return true;
}

bool readPhysicalLine(const LoadState* state, BlockLine& line) {
    std::memset(line.text, 0, sizeof line.text);
    if (!state || !state->read) return false;
    switch (state->mode) {
        case kStateBinary: return readByteLine(state, line);
        case kStateLines: return readLineModeLine(state, line);
        default: return false;
    }
}

void trimTrailing(char* text) {
    size_t length = std::strlen(text);
    while (length > 0 && (isBlank(text[length - 1]) || text[length - 1] == '\n')) --length;
    text[length] = '\0';
}

}  // namespace

void startLineCount() {
    gLineCount = 1;
    gLastLine[0] = '\0';
}

int lineCount() { return gLineCount; }

const char* lastLineRead() { return gLastLine; }

const char* readSignificantLine(const LoadState* state, BlockLine& line) {
    for (;;) {
        if (gLineCount < std::numeric_limits<int>::max()) ++gLineCount;
        if (!readPhysicalLine(state, line)) {
            gLastLine[0] = '\0';
            return nullptr;
        }
        trimTrailing(line.text);
        copyTextField(gLastLine, sizeof gLastLine, line.text);
        const char* start = line.text;
        while (isBlank(*start)) ++start;
        if (*start != '\0' && !isComment(*start)) return start;
    }
}
