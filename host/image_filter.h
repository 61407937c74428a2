// The image filter handler: the host's table of a filter's callbacks.
// Every callback runs on the host's thread, one call at a time; a filter may
// run threads of its own inside process but must call FilterAccess and
// Monitor from the host's thread only, and none of its threads may touch the
// access record after process returns.
#pragma once

#include <cstdint>

#include "load_save.h"

extern "C" {

// The host's progress monitor for long work: init once with the total,
// step as work is done, done once at the end (also after a stop). When the
// host hands over a monitor, all three functions are required.
struct Monitor {
    void* data;                                   // the host's, passed back to every function
    void (*init)(void* data, unsigned total);     // total: steps to come (the filter's: one a row)
    int (*step)(void* data, unsigned increment);  // 0: go on; non-zero: the user asked to stop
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

// The finished frame, handed to process; the host's, valid only during that
// call. The three functions are required.
struct FilterAccess {
    int32_t width;   // in pixels; 0 or less: an empty frame, nothing to do
    int32_t height;  // in pixels, rows 0 (top) to height-1
    int32_t frame;   // the frame number
    double start;    // the frame's start and end time in seconds of scene time
    double end;      // (equal without motion blur)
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

// Filled by the handler activation, in slot order; every slot the host's
// version has is required (the module fills them all). Messages returned are
// the module's constant strings, valid while the module is loaded, which the
// host shows and never frees; null means success. Every instance argument is
// one create made and destroy has not yet freed; the module also takes null
// (ignored, or a message) rather than fail.
struct ImageFilterHandler {
    // A new instance with default settings, or null when it cannot be made.
    // error may be null; otherwise *error is set to null on success and to a
    // constant message of the module's (lifetime as above) on failure.
    void* (*create)(const char** error);
    // Frees an instance and everything it holds; a null instance is ignored.
    // After the last instance the module's own threads have ended.
    void (*destroy)(void* instance);
    // Copies every setting of `from` into `to` (both made by create); null or
    // a message.
    const char* (*copy)(void* from, void* to);
    // Reads the instance's settings from the scene. On an error the settings
    // read so far stay, the rest keep their values; the host shows the message.
    const char* (*load)(void* instance, const LoadState* state);
    // Writes the instance's settings; a later load of them restores them.
    // Null or a message; the state's writes may have happened either way.
    const char* (*save)(void* instance, const SaveState* state);
    // Filters one finished frame in place through the access record (null is
    // ignored). Returns when every output pixel is written or the monitor
    // asked to stop; pixels not written keep their rendered values.
    void (*process)(void* instance, const FilterAccess* access);
    // The extra buffers process needs, asked before each frame: bit 0 asks
    // for the surface flags; 0 for none or a null instance.
    unsigned (*flags)(void* instance);
    // Version 2 and above (older tables end before it and keep their own): a
    // one-line description for the host's list; the text stays valid until
    // the instance changes or is destroyed.
    const char* (*description)(void* instance);
};

}  // extern "C"
