// The memory a parameter file passes through: the block reader and writer
// get load and save states whose functions read lines from, and append
// bytes to, this buffer, and the file is read or written in one go.
#pragma once

#include <cstdint>

#include "host/load_save.h"

inline constexpr int32_t kTransferBufferSize = 100000;

struct TransferBuffer {
    char* bytes;       // kTransferBufferSize bytes
    int32_t length;    // bytes of file data in it (reading) or written to it (writing)
    int32_t position;  // bytes already read
};

// Allocates the bytes, empty; false when memory is exhausted.
bool allocateTransferBuffer(TransferBuffer& buffer);
void releaseTransferBuffer(TransferBuffer& buffer);

// The memory reader: the next line of the data into destination, which
// takes count + 1 bytes. Copies up to and including a zero byte and returns
// the bytes before it; after count bytes without one, terminates behind them
// and returns count, so a longer line comes in pieces. Data ending without a
// zero byte ends the line there. -1 when no byte remains. Newline bytes are
// ordinary characters.
int readTransferLine(void* buffer, char* destination, int count);

// The memory writer: appends count bytes of text. Bytes beyond the buffer's
// size are dropped.
void writeTransferBytes(void* buffer, const char* text, int count);

// Line-mode states over the buffer.
LoadState transferLoadState(TransferBuffer& buffer);
SaveState transferSaveState(TransferBuffer& buffer);
