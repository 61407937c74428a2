// Which parameters the panel offers for the apply mode and clipping switch.
#include "grain/controls/control_list.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/instance/grain_filter.h"

namespace {

// Redraws the control only when its ghosting actually changes.
template <class Kind>
void setGhosted(Kind* control, bool ghosted) {
    // A control the filter lacks is skipped here, so the callers pass their pointers unchecked.
    if (!control || (control->common.ghosted != 0) == ghosted) return;
    control->common.ghosted = ghosted ? 1 : 0;
    updateControl(commonBody(control), kUpdateChangedLook);
}

}  // namespace

int applyMode(const GrainFilter& filter) {
    // Without an apply control the filter counts as applying to the full image, so the mode ghosts
    // nothing.
    return filter.apply ? static_cast<int>(filter.apply->selection) : static_cast<int>(kApplyFullImage);
}

void applyEnablingRules(GrainFilter& f) {
    int mode = applyMode(f);
    bool disabled = mode == kApplyDisabled;
    bool degrain = mode == kApplyDegrain;
    setGhosted(f.scale, disabled);
    setGhosted(f.animate, disabled || degrain);
    for (PanelNumber* colour : {f.redConst, f.redProp, f.greenConst, f.greenProp, f.blueConst, f.blueProp})
        setGhosted(colour, disabled);
    // Degrain ghosts only animate and these two; the scale, the six colour numbers and the clip
    // switch stay available.
    setGhosted(f.whiteConst, disabled || degrain);
    setGhosted(f.whiteProp, disabled || degrain);
    setGhosted(f.clip, disabled);
    applyClippingRule(f);
}

void applyClippingRule(GrainFilter& f) {
    // A missing clip control counts as unchecked, so the level and softness are ghosted. The mask
    // ignores other bits of the state.
    bool active = applyMode(f) != kApplyDisabled && f.clip && (f.clip->state & kButtonChecked);
    setGhosted(f.clipLevel, !active);
    setGhosted(f.clipSoft, !active);
}
