// The degrain pass (apply mode 5): every region pixel's colour channels
// fitted by the degrain fit over the whole image's rows, alpha kept.
#pragma once

#include <cstdint>

#include "grain/passes/frame_tables.h"
#include "grain/passes/pass_kind.h"
#include "grain/passes/render_region.h"
#include "host/image_filter.h"

// What the degrain pass reads of the instance for one frame.
struct DegrainFrame {
    int32_t radius;                           // from the limited scale
    int32_t* kernel;                          // degrainKernelSize(radius) entries to fill; null: none was had
    const float* tolerance[kColourChannels];  // 256 entries each
};

// Writes nothing when its memory cannot be had or the host lacks a colour
// row of the image.
void degrainFrame(const DegrainFrame& frame, const FilterAccess& access, const RenderRegion& region, PassKind kind);
