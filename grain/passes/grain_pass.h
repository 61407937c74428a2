// The grain pass over the render region: every row grained, written in row
// order, the progress monitor stepped after each row and a stop honoured.
#pragma once

#include "grain/passes/frame_access.h"
#include "grain/passes/grain_pixel.h"
#include "grain/passes/pass_kind.h"
#include "grain/passes/render_region.h"
#include "host/image_filter.h"

// The monitor is begun and ended by the caller.
void grainRegion(const GrainFrame& frame, const FilterAccess& access, const RenderRegion& region, PassKind kind);

struct LaneTables;

// The region's columns of row y, four bytes a pixel (red, green, blue, the
// pixel's alpha), with the wide noise where lane tables are given (made for
// the region's columns): what a worker computes.
void grainRegionRow(const GrainFrame& frame, const LaneTables* lanes, const FrameRows& rows, const RenderRegion& region,
                    int y, uint8_t* rgba);
