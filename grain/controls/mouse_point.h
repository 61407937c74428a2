// Where a mouse message happened: the platform packs the client x and y into
// the low and high 16 bits of the second message parameter, each signed (a
// point left of or above the window is negative).
#pragma once

#include <cstdint>

struct MousePoint {
    int16_t x, y;
};

inline MousePoint mousePoint(intptr_t second) {
    auto bits = static_cast<uint32_t>(second);
    return MousePoint{static_cast<int16_t>(bits & 0xffffu), static_cast<int16_t>(bits >> 16)};
}
