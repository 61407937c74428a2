// A grain filter instance linked directly, its controls set as a loaded
// block would set them. Kept apart from the stand-in host's headers, whose
// panel declarations share names with the filter's own controls.
#pragma once

#include <cstdint>

struct GrainFilter;

namespace grain_testing {

// The instance's parameters; the defaults are a new instance's.
struct FilterSettings {
    int mode = 1;
    double scale = 2.0;
    bool animate = true;  // ANIMATE checked and highlighted
    double colourConst[3] = {4.0, 4.0, 4.0};
    double colourProp[3] = {0.02, 0.02, 0.02};
    double whiteConst = 0.0;
    double whiteProp = 0.0;
    bool clip = false;  // CLIP checked and highlighted
    double clipSoft = 200.0;
    double clipLevel = 250.0;
};

// Null when the instance cannot be created (the tables need a current host).
GrainFilter* createFilter(const FilterSettings& settings);
void destroyFilter(GrainFilter* filter);
void applySettings(GrainFilter& filter, const FilterSettings& settings);

// The instance's per-frame fields are all null, as between process calls.
bool frameFieldsCleared(const GrainFilter& filter);

}  // namespace grain_testing
