// Where a mouse message happened: the platform packs the client x and y into
// the low and high 16 bits of the message's lParam, each signed (a
// point left of or above the window is negative).
#pragma once

#include <cstdint>

struct MousePoint {
    int16_t x, y;
};

inline MousePoint mousePoint(intptr_t lParam) {
    auto bits = static_cast<uint32_t>(lParam);
    return MousePoint{static_cast<int16_t>(bits & 0xffffu), static_cast<int16_t>(bits >> 16)};
}
