#include "grain/passes/grain_pass.h"

#include <algorithm>

#include "grain/tables/allocation.h"
#include "grain/passes/frame_access.h"
#include "grain/passes/grain_pixel_lanes.h"
#include "grain/noise/noise_lanes.h"
#include "grain/passes/row_pipeline.h"

namespace {

// One pixel in the reference order: its plan, then each noise value it
// needs, then its colour.
void grainPixelPlain(const GrainFrame& frame, const PixelInput& pixel, int x, int y, const double t[kNoiseSlices],
                     uint8_t rgb[3]) {
    PixelGrain plan = planPixelGrain(frame, pixel);
    float noise[kNoiseSlices] = {};
    for (int n = 0; n < kNoiseSlices; ++n) {
        if (!(plan.slices & (1u << n))) continue;
        const double point[3] = {y / frame.scale, x / frame.scale, t[n]};
        noise[n] = evaluateFractalNoise(*frame.noise, point);
    }
    finishPixelGrain(plan, pixel, noise, rgb);
}

// The reference order: fetch a row, grain and write each pixel, step.
void grainRegionPlain(const GrainFrame& frame, const FilterAccess& access, const RenderRegion& region) {
    double t[kNoiseSlices];
    sliceCoordinates(frame, t);
    for (int y = region.firstRow; y <= region.lastRow; ++y) {
        FrameRows rows = fetchFrameRows(access, y);
        if (rows.writable()) {
            for (int x = region.firstColumn; x <= region.lastColumn; ++x) {
                PixelInput pixel = pixelAt(rows, x);
                uint8_t rgb[3];
                grainPixelPlain(frame, pixel, x, y, t, rgb);
                writePixel(access, x, y, rgb, pixel.alpha);
            }
        }
        if (!stepProgress(access)) return;
    }
}

// The fast pass: the host's rows fetched first on its thread, rows grained
// on workers, written and stepped on the host's thread in row order.
struct GrainJob {
    const GrainFrame* frame;
    const LaneTables* lanes;  // null: the plain noise
    const FilterAccess* access;
    RenderRegion region;
    const FrameRows* rows;  // one per region row

    const FrameRows& rowsOf(int y) const { return rows[y - region.firstRow]; }

    static void compute(void* context, int y, uint8_t* out) {
        const auto& job = *static_cast<const GrainJob*>(context);
        if (job.rowsOf(y).writable()) grainRegionRow(*job.frame, job.lanes, job.rowsOf(y), job.region, y, out);
    }
    static bool emit(void* context, int y, const uint8_t* row) {
        const auto& job = *static_cast<const GrainJob*>(context);
        if (job.rowsOf(y).writable()) writeRegionRow(*job.access, job.region, y, row);
        return stepProgress(*job.access);
    }
};

bool grainRegionFast(const GrainFrame& frame, const FilterAccess& access, const RenderRegion& region) {
    auto* rows = static_cast<FrameRows*>(grainAllocate(sizeof(FrameRows) * static_cast<size_t>(region.rows())));
    if (!rows) return false;
    for (int y = region.firstRow; y <= region.lastRow; ++y) rows[y - region.firstRow] = fetchFrameRows(access, y);
    LaneTables* lanes = createLaneTables(*frame.noise, region.firstColumn, region.columns(), frame.scale);
    GrainJob job{&frame, lanes, &access, region, rows};
    RowPipelineJob pipeline{
        region.firstRow,   region.lastRow, static_cast<size_t>(region.columns()) * kRowPixelBytes, &job,
        GrainJob::compute, GrainJob::emit};
    bool ran = runRowPipeline(pipeline, defaultRowThreads());
    releaseLaneTables(lanes);
    grainRelease(rows);
    return ran;
}

}  // namespace

void grainRegionRow(const GrainFrame& frame, const LaneTables* lanes, const FrameRows& rows, const RenderRegion& region,
                    int y, uint8_t* rgba) {
    double t[kNoiseSlices];
    sliceCoordinates(frame, t);
    SharedNoiseAxes shared[kNoiseSlices];
    for (int n = 0; n < kNoiseSlices; ++n) shareNoiseAxes(*frame.noise, y / frame.scale, t[n], shared[n]);
    // A block of neighbouring pixels at a time (as many as the lane tables'
    // blocks hold), planned together, one noise slice at a time, finished
    // together; the last block's lanes past the region's end are neither read
    // nor written.
    const int width = noiseLaneCount();
    for (int x = region.firstColumn, block = 0; x <= region.lastColumn; x += width, ++block) {
        GrainLanes pixels;
        planGrainLanes(frame, rows, x, std::min(width, region.lastColumn - x + 1), pixels);
        double column[kMostNoiseLanes];
        for (int i = 0; i < width; ++i) column[i] = (x + i) / frame.scale;
        float noise[kNoiseSlices][kMostNoiseLanes] = {};
        for (int n = 0; n < kNoiseSlices; ++n) {
            if (pixels.wanted[n])
                evaluateNoiseLanes(*frame.noise, lanes, shared[n], block, column, pixels.wanted[n], noise[n]);
        }
        finishGrainLanes(pixels, noise, rgba);
        rgba += width * kRowPixelBytes;
    }
}

void grainRegion(const GrainFrame& frame, const FilterAccess& access, const RenderRegion& region, PassKind kind) {
    if (region.empty()) return;
    if (kind == PassKind::Fast && grainRegionFast(frame, access, region)) return;
    grainRegionPlain(frame, access, region);
}
