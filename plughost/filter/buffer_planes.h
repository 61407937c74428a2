// The host's input buffers as planes: red, green, blue, alpha and the
// surface flags, by FilterBuffer code.
#pragma once

#include "host/image_filter.h"

namespace plughost {

inline constexpr int kBufferPlanes = 5;

// The plane of a buffer code; -1 for a code the host does not have.
constexpr int bufferPlane(int code) {
    switch (code) {
        case kBufferRed: return 0;
        case kBufferGreen: return 1;
        case kBufferBlue: return 2;
        case kBufferAlpha: return 3;
        case kBufferSurfaceFlags: return 4;
        default: return -1;
    }
}

}  // namespace plughost
