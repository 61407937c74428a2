// A 64-bit FNV-1a checksum of bytes: the committed value a test holds both
// targets' results to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testing_support {

struct Fnv1a {
    uint64_t value = 0xcbf29ce484222325ull;
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
};

}  // namespace testing_support
