/*
 * Lets a block be read from or appended to one memory buffer through the host's state structures.
 * Reading moves the position towards the length; writing moves the length towards the buffer's
 * size.
 */
#include "grain/settings/transfer_buffer.h"

#include <algorithm>
#include <cstring>

#include "grain/tables/allocation.h"

bool allocateTransferBuffer(TransferBuffer& buffer) {
    buffer.bytes = static_cast<char*>(grainAllocate(kTransferBufferSize));
    buffer.length = 0;
    buffer.position = 0;
    return buffer.bytes != nullptr;
}

void releaseTransferBuffer(TransferBuffer& buffer) {
    grainRelease(buffer.bytes);
    buffer.bytes = nullptr;
    buffer.length = buffer.position = 0;
}

int readTransferLine(void* host, char* destination, int count) {
    auto* buffer = static_cast<TransferBuffer*>(host);
    if (buffer->position >= buffer->length) return -1;
    const int limit = std::max(count, 0);
    int copied = 0;
    while (copied < limit && buffer->position < buffer->length) {
        const char byte = buffer->bytes[buffer->position++];
        destination[copied] = byte;
        if (byte == '\0') return copied;
        ++copied;
    }
    // A line of 10 bytes read with a count of 4 comes back as pieces of 4, 4 and 2.
    destination[copied] = '\0';
    return copied;
}

void writeTransferBytes(void* host, const char* text, int count) {
    auto* buffer = static_cast<TransferBuffer*>(host);
    const int room = kTransferBufferSize - buffer->length;
    // At length 99990 a write of 30 bytes keeps 10; a negative count keeps none.
    const int kept = std::clamp(count, 0, room);
    if (kept == 0) return;
    std::memcpy(buffer->bytes + buffer->length, text, static_cast<size_t>(kept));
    buffer->length += kept;
}

// The state holds the buffer's address, so the buffer must outlive it.
LoadState transferLoadState(TransferBuffer& buffer) { return {kStateLines, &buffer, readTransferLine}; }

SaveState transferSaveState(TransferBuffer& buffer) { return {kStateLines, &buffer, writeTransferBytes}; }
