// Bits least significant first, as deflate sends them, straight into a
// string.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace plughost {

// Bits least significant first, straight into the output string: a word is
// stored whole and the cursor moves by the bytes it completed, so a put does
// not branch (flush() after at most 56 bits of puts).
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out), at_(out.size()) {}
    ~BitWriter() { out_.resize(at_); }

    // Room for `bytes` more bytes of output (and the word a flush stores).
    // Grows the string, not its capacity, where the caller reserved enough.
    void reserve(size_t bytes) {
        if (at_ + bytes + 16 > out_.size()) out_.resize(at_ + bytes + 16);
        base_ = out_.data();
    }
    void put(uint32_t value, int count) {
        bits_ |= static_cast<uint64_t>(value) << count_;
        count_ += count;
    }
    void flush() {
        std::memcpy(base_ + at_, &bits_, 8);
        at_ += static_cast<size_t>(count_ >> 3);
        bits_ >>= count_ & ~7;
        count_ &= 7;
    }
    void alignToByte() {
        flush();
        if (count_ > 0) ++at_;
        bits_ = 0;
        count_ = 0;
    }
    // At a byte boundary.
    void putBytes(const uint8_t* bytes, size_t count) {
        flush();
        std::memcpy(base_ + at_, bytes, count);
        at_ += count;
    }

private:
    std::string& out_;
    char* base_ = nullptr;  // out_'s bytes, as of the last reserve()
    size_t at_;
    uint64_t bits_ = 0;
    int count_ = 0;
};

}  // namespace plughost
