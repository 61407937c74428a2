#include <cmath>
#include <cstdio>

#include "grain/kinds/panel_number.h"
#include "grain/text/whole_number.h"

namespace {

// The nearest whole number as a 32-bit integer. Values beyond the integer's
// range show its end; NaN shows 0.
int32_t roundedWhole(double value) { return saturatedInt32(std::floor(value + 0.5)); }

}  // namespace

NumberText numberValueText(const PanelNumber& number) {
    NumberText out{};
    char* text = out.text;
    const size_t size = sizeof out.text;
    switch (number.displayFormat) {
        case kFormatFixed: std::snprintf(text, size, "  %.*f", static_cast<int>(number.decimals), number.value); break;
        case kFormatWhole: std::snprintf(text, size, "  %d", static_cast<int>(roundedWhole(number.value))); break;
        case kFormatOneDecimal: std::snprintf(text, size, "  %.1f", number.value); break;
        case kFormatPercent: std::snprintf(text, size, "  %.1f%%", number.value * 100.0); break;
        default: break;  // a format of no kind shows nothing
    }
    return out;
}
