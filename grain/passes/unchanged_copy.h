// The frame passed through: every region pixel written with its own values.
#pragma once

#include "grain/passes/render_region.h"
#include "host/image_filter.h"

void copyUnchanged(const FilterAccess& access, const RenderRegion& region);
