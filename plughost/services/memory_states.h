// Load and save states over memory, in either mode.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/load_save.h"

namespace plughost {

// Hands a module lines (mode 1: one per read, cut to the buffer and
// terminated) or bytes (mode 0: the stream in runs of at most the asked length).
class MemoryLoadState {
public:
    struct Bytes {
        std::string data;
    };
    explicit MemoryLoadState(std::vector<std::string> lines, int mode = kStateLines);
    explicit MemoryLoadState(Bytes bytes);
    MemoryLoadState(const MemoryLoadState&) = delete;
    MemoryLoadState& operator=(const MemoryLoadState&) = delete;

    // Replaces the reading with a script, for hosts that misbehave: it gets
    // the buffer and capacity and returns what the host's read returns.
    void script(std::function<int(char* buf, int len)> read) { script_ = std::move(read); }

    const LoadState* state() const { return &state_; }
    size_t readCount() const { return reads_; }

private:
    static int read(void* host, char* buf, int len);
    int readLine(char* buf, int len);
    int readBytes(char* buf, int len);

    LoadState state_;
    std::vector<std::string> lines_;
    std::string bytes_;
    size_t next_ = 0;
    size_t reads_ = 0;
    std::function<int(char*, int)> script_;
};

// A text file's lines as a line-mode load state hands them over: split at
// '\n', a '\r' before it dropped, no empty line after a final newline, a
// UTF-8 byte-order mark at the start skipped.
std::vector<std::string> textLines(const std::string& text);

// Collects what a module writes: lines in mode 1, bytes in mode 0.
class MemorySaveState {
public:
    explicit MemorySaveState(int mode = kStateLines);
    MemorySaveState(const MemorySaveState&) = delete;
    MemorySaveState& operator=(const MemorySaveState&) = delete;

    const SaveState* state() const { return &state_; }
    const std::vector<std::string>& lines() const { return lines_; }
    const std::string& bytes() const { return bytes_; }

private:
    static void write(void* host, const char* buf, int len);

    SaveState state_;
    std::vector<std::string> lines_;
    std::string bytes_;
};

}  // namespace plughost
