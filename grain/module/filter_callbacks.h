// The filter's handler callbacks and its panel, as the two activations
// install and run them.
#pragma once

#include "host/image_filter.h"

// Every slot filled; the handler activation copies as many as the host knows.
extern const ImageFilterHandler kFilterCallbacks;

inline constexpr int kPanelRan = 0;
inline constexpr int kPanelFailed = 999;

// Runs the panel of a filter instance modally: kPanelRan once it has closed,
// kPanelFailed when its window could not be opened.
int runFilterPanel(void* instance);
