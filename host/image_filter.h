// The image filter handler: the host's table of a filter's callbacks.
#pragma once

#include <cstdint>

#include "load_save.h"

extern "C" {

// The host's progress monitor for long work.
struct Monitor {
    void* data;
    void (*init)(void* data, unsigned total);
    int (*step)(void* data, unsigned increment);  // non-zero: the user asked to stop
    void (*done)(void* data);
};

// Row-buffer codes of FilterAccess::getLine.
enum FilterBuffer : int {
    kBufferSurfaceFlags = 0,  // per-pixel flag value; only when flags() asked for it
    kBufferRed = 32,
    kBufferGreen = 33,
    kBufferBlue = 34,
    kBufferAlpha = 35,
};

// The finished frame, handed to process.
struct FilterAccess {
    int32_t width;
    int32_t height;
    int32_t frame;
    double start;  // the frame's start and end time in seconds
    double end;
    // One row of one buffer (width bytes); null when the host has no such buffer.
    const uint8_t* (*getLine)(int code, int y);
    void (*setRGB)(int x, int y, const uint8_t rgb[3]);
    void (*setAlpha)(int x, int y, uint8_t alpha);
    Monitor* monitor;  // may be null
};

// Filled by the handler activation, in slot order.
struct ImageFilterHandler {
    void* (*create)(const char** error);  // null with a message in *error on failure
    void (*destroy)(void* instance);
    const char* (*copy)(void* from, void* to);  // null: success, else a message
    const char* (*load)(void* instance, const LoadState* state);
    const char* (*save)(void* instance, const SaveState* state);
    void (*process)(void* instance, const FilterAccess* access);
    unsigned (*flags)(void* instance);          // the buffers process needs
    const char* (*description)(void* instance); // version 2 and above
};

}  // extern "C"
