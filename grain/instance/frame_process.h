// One rendered frame through the filter instance: the render region, the
// per-frame tables, then the grain pass, the degrain pass or the unchanged
// copy; every per-frame field is null again when it returns. This is where
// the controls' values become the plain per-frame values the passes read.
#pragma once

#include "grain/passes/pass_kind.h"
#include "host/image_filter.h"

struct GrainFilter;

void processFrame(GrainFilter& filter, const FilterAccess& access, PassKind kind);
