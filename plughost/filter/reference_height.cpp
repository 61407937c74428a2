/*
 * Works out the SCALE for a frame's height and reads SCALE back from an instance's save.
 */
#include "plughost/filter/reference_height.h"

#include <cstdio>
#include <cstdlib>

namespace plughost {

// A scale of 2 meant at 1080 rows becomes 2 * 540 / 1080 = 1 at 540.
FilterSetting scaleAtHeight(double scale, int referenceHeight, int height) {
    char text[40];
    // Seventeen digits: the module reads back the very number computed here.
    std::snprintf(text, sizeof text, "%.17g", scale * height / referenceHeight);
    return FilterSetting{"SCALE", text, SettingKind::Number};
}

bool savedScale(const ImageFilterHandler& handler, void* instance, double& scale) {
    for (const FilterControl& control : savedControls(handler, instance)) {
        if (control.name != "SCALE") continue;
        char* end = nullptr;
        scale = std::strtod(control.value.c_str(), &end);
        // False when strtod found no number to read.
        return end != control.value.c_str();
    }
    return false;
}

}  // namespace plughost
