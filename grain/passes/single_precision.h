// Narrowing a double to single precision when the double may come from any
// number a loaded block holds: beyond the float range it is infinite (a
// plain conversion of such a value is undefined).
#pragma once

#include <limits>

inline float toSingle(double value) {
    constexpr double kMost = std::numeric_limits<float>::max();
    if (value > kMost) return std::numeric_limits<float>::infinity();
    if (value < -kMost) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
