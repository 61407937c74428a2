// Whole numbers held in doubles, brought into 32 bits without the undefined
// conversion of values beyond the range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A whole-valued double as a 32-bit integer: values beyond the range give
// its end, NaN gives 0.
inline int32_t saturatedInt32(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}
