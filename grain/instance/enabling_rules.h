// Which controls the panel offers: each parameter row names the apply modes
// that ghost its control and whether it needs the clipping switch on; these
// apply the rows to the filter's controls.
#pragma once

struct GrainFilter;

// Every control ghosted or not by the apply mode and the clipping switch;
// each change redraws its control.
void applyEnablingRules(GrainFilter& filter);

// Only the controls that need the clipping switch, after it changed.
void applyClippingRule(GrainFilter& filter);
