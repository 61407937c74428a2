/*
 * Grains a rectangle of a frame and writes the result through the host's access. The fast kind
 * fetches the region's rows up front, lets runRowPipeline compute them on worker threads and
 * writes them on the calling thread; the plain kind takes one row at a time and also steps in when
 * the fast one could not start. Both go through grainPixel, so the colour calculation is shared. A
 * false from stepProgress ends either pass and leaves the remaining rows unwritten.
 */
#include "grain/core/grain_pass.h"

#include "grain/core/allocation.h"
#include "grain/core/frame_access.h"
#include "grain/core/noise_slices.h"
#include "grain/core/row_pipeline.h"

namespace {

// One pixel: plan, the noise its slices need (plain without gradients),
// the grained colour.
void grainPixel(const GrainFrame& frame, const SliceGradients* gradients, const PixelInput& pixel, int x, int y,
                const double t[kNoiseSlices], uint8_t rgb[3]) {
    PixelGrain plan = planPixelGrain(frame, pixel);
    // Zeroed because evaluateNoiseSlices may leave unwanted slices alone, and because the array
    // goes to finishPixelGrain even when the plan wants no slice.
    float noise[kNoiseSlices] = {};
    if (plan.slices)
        evaluateNoiseSlices(*frame.noise, gradients, y / frame.scale, x / frame.scale, t, plan.slices, noise);
    finishPixelGrain(plan, pixel, noise, rgb);
}

// The description's order: fetch a row, grain and write each pixel, step.
void grainRegionPlain(const GrainFrame& frame, const FilterAccess& access, const RenderRegion& region) {
    double t[kNoiseSlices];
    sliceCoordinates(frame, t);
    for (int y = region.firstRow; y <= region.lastRow; ++y) {
        FrameRows rows = fetchFrameRows(access, y);
        if (rows.writable()) {
            for (int x = region.firstColumn; x <= region.lastColumn; ++x) {
                PixelInput pixel = pixelAt(rows, x);
                uint8_t rgb[3];
                grainPixel(frame, nullptr, pixel, x, y, t, rgb);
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
    const SliceGradients* gradients;  // null: the plain noise
    const FilterAccess* access;
    RenderRegion region;
    const FrameRows* rows;  // one per region row

    const FrameRows& rowsOf(int y) const { return rows[y - region.firstRow]; }

    static void compute(void* context, int y, uint8_t* out) {
        const auto& job = *static_cast<const GrainJob*>(context);
        // An unwritable row leaves its buffer as it was. emit makes the same test, so those stale
        // bytes are not written out, yet the row still counts as a progress step.
        if (job.rowsOf(y).writable()) grainRegionRow(*job.frame, job.gradients, job.rowsOf(y), job.region, y, out);
    }
    static bool emit(void* context, int y, const uint8_t* row) {
        const auto& job = *static_cast<const GrainJob*>(context);
        if (job.rowsOf(y).writable()) writeRegionRow(*job.access, job.region, y, row);
        return stepProgress(*job.access);
    }
};

// False means that no row has been written or stepped: either the row list could not be allocated
// or the pipeline got no buffer to start with. A pass stopped by the host returns true, so
// grainRegion does not begin it again.
bool grainRegionFast(const GrainFrame& frame, const FilterAccess& access, const RenderRegion& region) {
    auto* rows = static_cast<FrameRows*>(grainAllocate(sizeof(FrameRows) * static_cast<size_t>(region.rows())));
    if (!rows) return false;
    for (int y = region.firstRow; y <= region.lastRow; ++y) rows[y - region.firstRow] = fetchFrameRows(access, y);
    SliceGradients* gradients = createSliceGradients(*frame.noise->tables);
    GrainJob job{&frame, gradients, &access, region, rows};
    RowPipelineJob pipeline{region.firstRow, region.lastRow,
                            static_cast<size_t>(region.columns()) * kRowPixelBytes, &job, GrainJob::compute,
                            GrainJob::emit};
    bool ran = runRowPipeline(pipeline, defaultRowThreads());
    // runRowPipeline has joined its workers by now, so nothing still reads the gradients or the
    // rows.
    releaseSliceGradients(gradients);
    grainRelease(rows);
    return ran;
}

}  // namespace

// Output is packed from the region's first column: with firstColumn 10, column 12 starts at 2 *
// kRowPixelBytes. Alpha is copied unchanged.
void grainRegionRow(const GrainFrame& frame, const SliceGradients* gradients, const FrameRows& rows,
                    const RenderRegion& region, int y, uint8_t* rgba) {
    double t[kNoiseSlices];
    sliceCoordinates(frame, t);
    for (int x = region.firstColumn; x <= region.lastColumn; ++x, rgba += kRowPixelBytes) {
        PixelInput pixel = pixelAt(rows, x);
        grainPixel(frame, gradients, pixel, x, y, t, rgba);
        rgba[3] = pixel.alpha;
    }
}

void grainRegion(const GrainFrame& frame, const FilterAccess& access, const RenderRegion& region, PassKind kind) {
    if (region.empty()) return;
    if (kind == PassKind::Fast && grainRegionFast(frame, access, region)) return;
    grainRegionPlain(frame, access, region);
}
