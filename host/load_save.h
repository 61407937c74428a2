// The host's load and save states, handed to every load and save callback.
// A state is valid only during that callback; the host owns it and its
// buffers. A module never reads past what read returns, nor writes past len.
#pragma once

#include <cstdint>

extern "C" {

enum StateMode : int32_t {
    kStateBinary = 0,  // bytes: read and write move raw byte runs
    kStateLines = 1,   // text lines: one call per line, no line break
};

struct LoadState {
    int32_t mode;  // a StateMode; a module reads only the mode it saved in
    void* host;    // opaque, passed back to read
    // Fills buf with one line as a terminated string (mode 1) or up to len
    // bytes (mode 0); returns the length, 0 for an empty line, negative at the
    // end of the data. Modules must not trust the count beyond len.
    // Required. buf is the module's, len bytes long; the host writes no more.
    int (*read)(void* host, char* buf, int len);
};

struct SaveState {
    int32_t mode;  // a StateMode
    void* host;    // opaque, passed back to write
    // Writes one line (mode 1, without its line break; buf need not be
    // terminated) or a byte run (mode 0) of len bytes. The host copies them
    // before returning; a failed write is the host's to report. Required.
    void (*write)(void* host, const char* buf, int len);
};

}  // extern "C"
