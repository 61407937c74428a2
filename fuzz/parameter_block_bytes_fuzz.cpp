// Any bytes as the parameter block from a byte-mode host, which now and then
// answers a one-byte read with another count.
#include <cstdint>
#include <cstring>

#include "fuzz/block_check.h"
#include "fuzz/line_script.h"

namespace {

class FuzzByteScript {
public:
    FuzzByteScript(const uint8_t* data, size_t size) : oddness_(takeOddness(data, size)), data_(data), size_(size) {}

    LoadState loadState() { return {kStateBinary, this, readBytes}; }

private:
    static int readBytes(void* host, char* buf, int len) { return static_cast<FuzzByteScript*>(host)->read(buf, len); }

    // Odd answers at every (oddness / 4 + 1)-th read when bit 0 is set: two
    // bytes (bit 1) or a negative count.
    int read(char* buf, int len) {
        if (next_ >= size_ || len <= 0) return -1;
        buf[0] = static_cast<char>(data_[next_++]);
        ++reads_;
        if ((oddness_ & 1) && reads_ % (oddness_ / 4u + 1u) == 0) return (oddness_ & 2) ? 2 : -3;
        return 1;
    }

    uint8_t oddness_;
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
    unsigned reads_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzByteScript script(data, size);
    const LoadState state = script.loadState();
    block_fuzz::loadAndCheck(&state);
    return 0;
}
