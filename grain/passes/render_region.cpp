/*
 * Intersects the host's inclusive render region with the image, falling back to the whole image.
 */
#include "grain/passes/render_region.h"

#include <algorithm>

RenderRegion clippedRenderRegion(const SceneInfo* scene, int32_t width, int32_t height) {
    // A width of 0 or less gives a last column of -1, so the region is empty.
    RenderRegion whole{0, 0, std::max(width, 0) - 1, std::max(height, 0) - 1};
    if (!scene) return whole;
    return RenderRegion{
        std::max(scene->regionFirstColumn, whole.firstColumn), std::max(scene->regionFirstRow, whole.firstRow),
        std::min(scene->regionLastColumn, whole.lastColumn), std::min(scene->regionLastRow, whole.lastRow)};
}

RenderRegion currentRenderRegion(GlobalFunc lookup, int32_t width, int32_t height) {
    const auto* scene = lookup ? static_cast<const SceneInfo*>(lookup("LW Scene Info", 0)) : nullptr;
    return clippedRenderRegion(scene, width, height);
}
