// Saving a filter instance's settings as the parameter block: its panel's
// BEGIN and VERSION lines, one sub-block per saved control in list order,
// padding to an even length, and the END line.
#pragma once

#include "host/load_save.h"

// The filter's save callback. The instance's first field designates its
// panel. Null on success, else the message; lines written before a failure
// stay with the host.
const char* saveParameterBlock(void* instance, const SaveState* state);
