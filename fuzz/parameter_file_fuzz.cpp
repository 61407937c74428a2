// Any bytes as a parameter file: its first 100000, as the Load button reads
// them, go through the memory reader to the block reader. The data lies in
// memory of exactly its own size, so any read beyond it is caught.
#include <algorithm>
#include <vector>

#include "fuzz/block_check.h"
#include "grain/settings/transfer_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> file(data, data + std::min(size, static_cast<size_t>(kTransferBufferSize)));
    TransferBuffer buffer{file.data(), static_cast<int32_t>(file.size()), 0};
    const LoadState state = transferLoadState(buffer);
    block_fuzz::loadAndCheck(&state);
    return 0;
}
