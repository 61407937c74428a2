// The two linear congruential steps the grain tables are shuffled with.
#pragma once

#include <cstdint>

// x' = 1664525 x + 1013904223 (mod 2^32).
inline constexpr uint32_t advanceFullPeriod(uint32_t x) { return 1664525u * x + 1013904223u; }

// y' = (9301 y + 49297) mod 233280, the product taken in 32-bit arithmetic.
inline constexpr uint32_t advanceShortPeriod(uint32_t y) { return (9301u * y + 49297u) % 233280u; }
