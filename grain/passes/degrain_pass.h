// The degrain pass (apply mode 5): every region pixel's colour channels
// fitted by the degrain fit over the whole image's rows, alpha kept.
#pragma once

#include "grain/passes/pass_kind.h"
#include "grain/passes/render_region.h"
#include "host/image_filter.h"

struct GrainFilter;

// Reads SCALE's current value (limiting it for this frame) and the
// instance's tolerance tables; the radius and kernel live in the instance
// for the call. Writes nothing when its memory cannot be had or the host
// lacks a colour row of the image.
void degrainFrame(GrainFilter& filter, const FilterAccess& access, const RenderRegion& region, PassKind kind);
