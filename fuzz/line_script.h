// Turns fuzz bytes into what a host's line reader returns: lines split at
// '\n', and a few bytes that pick odd return values (longer than asked,
// zero, negative) so loaders meet every kind of misbehaving host.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/load_save.h"

// The first byte of a fuzz input picks how the host misbehaves; the rest is
// the data. Takes that byte off the data.
inline uint8_t takeOddness(const uint8_t*& data, size_t& size) {
    if (size == 0) return 0;
    --size;
    return *data++;
}

class FuzzLineScript {
public:
    FuzzLineScript(const uint8_t* data, size_t size) {
        oddness_ = takeOddness(data, size);
        std::string all(reinterpret_cast<const char*>(data), size);
        size_t start = 0;
        while (start <= all.size() && lines_.size() < 4096) {
            size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            lines_.push_back(all.substr(start, end - start));
            start = end + 1;
        }
    }

    int read(char* buf, int len) {
        if (next_ >= lines_.size() || len <= 0) return -1;
        const std::string& line = lines_[next_++];
        size_t n = std::min(line.size(), static_cast<size_t>(len));
        std::memcpy(buf, line.data(), n);
        if ((oddness_ & 1) == 0 && n < static_cast<size_t>(len)) buf[n] = '\0';  // odd hosts leave no terminator
        if (oddness_ & 2) return static_cast<int>(line.size()) * 3 + 1;          // a length beyond the buffer
        return static_cast<int>(line.size());
    }

    // A line-mode load state that reads this script.
    LoadState loadState() { return {kStateLines, this, readLine}; }

private:
    static int readLine(void* host, char* buf, int len) { return static_cast<FuzzLineScript*>(host)->read(buf, len); }

    std::vector<std::string> lines_;
    size_t next_ = 0;
    uint8_t oddness_ = 0;
};

// A LoadState read function over a FuzzLineScript passed as the host pointer.
inline int readFuzzScript(void* host, char* buf, int len) { return static_cast<FuzzLineScript*>(host)->read(buf, len); }
