/*
 * Works out which panel controls are ghosted from the parameter table, the apply mode and the
 * clipping switch. Both entry points read the mode once and pass rows to applyRow, which decides
 * for one row and leaves the control to setGhosted.
 */
#include "grain/instance/enabling_rules.h"

#include "grain/controls/control_list.h"
#include "grain/instance/grain_filter.h"
#include "grain/instance/parameter_set.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"

namespace {

// Redraws the control only when its ghosting actually changes.
template <class Kind>
void setGhosted(Kind* control, bool ghosted) {
    // A control that has not been made is null and is passed over.
    if (!control || (control->common.ghosted != 0) == ghosted) return;
    control->common.ghosted = ghosted ? 1 : 0;
    updateControl(commonOf(control), kUpdateChangedLook);
}

bool clipOn(const GrainFilter& f) { return f.clip && (f.clip->state & kButtonChecked); }

void applyRow(GrainFilter& f, const ParameterRow& row, int mode, bool clip) {
    // With clipping off, a needsClip row is ghosted in every mode; with it on, the mode's bit
    // alone decides.
    bool ghosted = (row.ghostedIn & applyModeBit(mode)) || (row.needsClip && !clip);
    // The APPLY row has neither pointer, so the choice itself is never ghosted here.
    if (row.number) setGhosted(f.*row.number, ghosted);
    else if (row.button) setGhosted(f.*row.button, ghosted);
}

}  // namespace

int applyMode(const GrainFilter& filter) {
    // Without an APPLY control the mode falls back to the full image.
    return filter.apply ? static_cast<int>(filter.apply->selection) : static_cast<int>(kApplyFullImage);
}

void applyEnablingRules(GrainFilter& f) {
    int mode = applyMode(f);
    for (const ParameterRow& row : parameterTable()) applyRow(f, row, mode, clipOn(f));
}

void applyClippingRule(GrainFilter& f) {
    int mode = applyMode(f);
    for (const ParameterRow& row : parameterTable())
        if (row.needsClip) applyRow(f, row, mode, clipOn(f));
}
