// Any lines as the parameter block from a line-mode host, misbehaving ones
// included (counts beyond the buffer, no terminator, negative counts).
#include "fuzz/block_check.h"
#include "fuzz/line_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLineScript script(data, size);
    const LoadState state = script.loadState();
    block_fuzz::loadAndCheck(&state);
    return 0;
}
