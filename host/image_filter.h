// The image filter handler: the host's table of a filter's callbacks.
// Every callback runs on the host's thread, one call at a time; a filter may
// run threads of its own inside process but must call FilterAccess and
// Monitor from the host's thread only.
#pragma once

#include <cstdint>

#include "load_save.h"

extern "C" {

// The host's progress monitor for long work: init once with the total,
// step as work is done, done once at the end (also after a stop).
struct Monitor {
    void* data;  // passed back to every function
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

// The finished frame, handed to process; valid only during that call.
struct FilterAccess {
    int32_t width;
    int32_t height;
    int32_t frame;
    double start;  // the frame's start and end time in seconds
    double end;
    // One row of one buffer (width bytes), or null when the host has no such
    // buffer or y is outside 0..height-1. The rows are the frame as rendered:
    // they stay valid and unchanged until process returns, whatever is
    // written meanwhile, so a filter may keep many at once.
    const uint8_t* (*getLine)(int code, int y);
    // Write the output pixel at (x, y); the host ignores writes outside the
    // image. Pixels never written keep their rendered values.
    void (*setRGB)(int x, int y, const uint8_t rgb[3]);
    void (*setAlpha)(int x, int y, uint8_t alpha);
    Monitor* monitor;  // may be null: no progress is shown
};

// Filled by the handler activation, in slot order. Messages returned are
// constant strings the host shows and never frees; null means success.
struct ImageFilterHandler {
    // A new instance with default settings; null with a message in *error
    // (error may be null) when it cannot be made.
    void* (*create)(const char** error);
    // Frees an instance and everything it holds; a null instance is ignored.
    void (*destroy)(void* instance);
    // Copies every setting of `from` into `to` (both made by create).
    const char* (*copy)(void* from, void* to);
    // Reads the instance's settings from the scene. On an error the settings
    // read so far stay, the rest keep their values; the host shows the message.
    const char* (*load)(void* instance, const LoadState* state);
    // Writes the instance's settings; a later load of them restores them.
    const char* (*save)(void* instance, const SaveState* state);
    // Filters one finished frame in place through the access record.
    void (*process)(void* instance, const FilterAccess* access);
    // The extra buffers process needs: bit 0 asks for the surface flags.
    unsigned (*flags)(void* instance);
    // A one-line description for the host's list (version 2 and above); the
    // text stays valid until the instance changes or is destroyed.
    const char* (*description)(void* instance);
};

}  // extern "C"
