// The filter's fourteen parameter controls, created in the order the panel
// lists them and the parameter block saves them.
#pragma once

struct GrainFilter;

// Creates every control on the filter's panel and stores it in the filter.
// False when any cannot be made (the controls made so far stay on the panel).
bool createParameterControls(GrainFilter& filter);
