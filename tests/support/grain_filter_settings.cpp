/*
 * Creates a grain filter and writes a test's settings straight into its control records, without
 * going through a load. createFilter applies the settings once, and applySettings can be called
 * again on the same instance to change them. The caller owns the filter and gives it back through
 * destroyFilter.
 */
#include "tests/support/grain_filter_settings.h"

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/instance/grain_filter.h"
#include "tests/support/stand_in_filter.h"

namespace grain_testing {

namespace {

// Both stored copies of the number are written, so they cannot disagree whichever one the filter
// reads.
void setNumber(PanelNumber* number, double value) { number->value = number->currentValue = value; }
// Replaces the whole state, so any other bits it held are cleared as well.
void setBox(PanelButton* box, bool on) { box->state = on ? kButtonOn : 0; }

}  // namespace

GrainFilter* createFilter(const FilterSettings& settings) {
    const char* error = nullptr;
    auto* filter = static_cast<GrainFilter*>(grain_testing::createStandInFilter(&error));
    if (filter) applySettings(*filter, settings);
    return filter;
}

void destroyFilter(GrainFilter* filter) { destroyGrainFilter(filter); }

void applySettings(GrainFilter& f, const FilterSettings& s) {
    f.apply->selection = static_cast<uint16_t>(s.mode);
    setNumber(f.scale, s.scale);
    setBox(f.animate, s.animate);
    // The separate red, green and blue controls are gathered in the order of the settings arrays:
    // index 0 is red, 2 is blue.
    PanelNumber* constants[3] = {f.redConst, f.greenConst, f.blueConst};
    PanelNumber* proportions[3] = {f.redProp, f.greenProp, f.blueProp};
    for (int c = 0; c < 3; ++c) {
        setNumber(constants[c], s.colourConst[c]);
        setNumber(proportions[c], s.colourProp[c]);
    }
    setNumber(f.whiteConst, s.whiteConst);
    setNumber(f.whiteProp, s.whiteProp);
    setBox(f.clip, s.clip);
    setNumber(f.clipSoft, s.clipSoft);
    setNumber(f.clipLevel, s.clipLevel);
}

bool frameFieldsCleared(const GrainFilter& f) {
    // One non-null entry in any of the three colours is enough to answer false.
    for (int c = 0; c < 3; ++c)
        if (f.grainSteps[c] || f.degrainTolerance[c]) return false;
    return !f.degrainKernel && !f.noise;
}

}  // namespace grain_testing
