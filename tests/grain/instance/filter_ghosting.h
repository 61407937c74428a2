// Which of a filter's rule-bound controls are ghosted, as a readable string.
#pragma once

#include <string>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/instance/grain_filter.h"

namespace grain_testing {

// One character per control, G ghosted, . active: scale, animate, six
// colour numbers, two white numbers, clip, soft, level.
inline std::string ghosting(const GrainFilter& f) {
    const ControlCommon* bodies[] = {
        &f.scale->common,     &f.animate->common,   &f.redConst->common, &f.redProp->common,    &f.greenConst->common,
        &f.greenProp->common, &f.blueConst->common, &f.blueProp->common, &f.whiteConst->common, &f.whiteProp->common,
        &f.clip->common,      &f.clipSoft->common,  &f.clipLevel->common};
    std::string text;
    for (const ControlCommon* body : bodies) text += body->ghosted ? 'G' : '.';
    return text;
}

}  // namespace grain_testing
