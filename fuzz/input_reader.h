// Numbers taken off the front of a fuzz input, little-endian; zeros once the
// input is used up, so every input decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>

struct InputReader {
    const uint8_t* data;
    size_t size;

    uint32_t take(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<uint32_t>(size ? *data : 0) << (8 * i);
            if (size) ++data, --size;
        }
        return value;
    }
};
