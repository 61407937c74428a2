// The part of the frame a pass reads and writes: the host's render region,
// clipped to the image so that no host can make a pass reach outside its rows.
#pragma once

#include <cstdint>

#include "host/module_descriptor.h"
#include "host/services.h"

struct RenderRegion {
    int32_t firstColumn, firstRow, lastColumn, lastRow;  // inclusive

    bool empty() const { return lastColumn < firstColumn || lastRow < firstRow; }
    int32_t columns() const { return lastColumn - firstColumn + 1; }
    int32_t rows() const { return lastRow - firstRow + 1; }
};

// The scene's region within a width x height image; the whole image when
// the host has no scene information.
RenderRegion clippedRenderRegion(const SceneInfo* scene, int32_t width, int32_t height);

// The region of the current frame, from "LW Scene Info" looked up afresh
// (the whole image without a lookup).
RenderRegion currentRenderRegion(GlobalFunc lookup, int32_t width, int32_t height);
