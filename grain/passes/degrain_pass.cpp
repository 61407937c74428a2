/*
 * Degrains a region by fitting each pixel's channels against the colour rows of the whole image,
 * since the fit is given every row and not just the region's. degrainFrame collects the row
 * pointers and fills the kernel, then degrainRegion picks the threaded pipeline or the plain loop.
 * Both share one read-only DegrainImage. In the pipeline, host calls stay out of compute: alpha
 * rows are fetched beforehand, and writing and progress happen in emit.
 */
#include "grain/passes/degrain_pass.h"

#include <algorithm>

#include "grain/tables/allocation.h"
#include "grain/degrain/degrain_fit.h"
#include "grain/degrain/degrain_row.h"
#include "grain/passes/frame_access.h"
#include "grain/passes/frame_tables.h"
#include "grain/passes/row_pipeline.h"

namespace {

// The image's colour rows and what the fit needs besides.
struct DegrainImage {
    DegrainWindow window;
    const uint8_t** rows[kColourChannels];
    const float* tolerance[kColourChannels];
};

template <class T>
T* allocateArray(int32_t count) {
    // At least one element is requested, so a count of 0 still asks for sizeof(T) bytes and null
    // can be read as a failed allocation. The elements start uninitialised.
    return static_cast<T*>(grainAllocate(sizeof(T) * static_cast<size_t>(std::max(count, 1))));
}

// Every row of the image; false when the host lacks one.
bool fetchColourRows(const FilterAccess& access, DegrainImage& image) {
    // The order fixes the channel index used for rows, tolerances and output bytes: 0 red, 1
    // green, 2 blue.
    static constexpr int kCodes[kColourChannels] = {kBufferRed, kBufferGreen, kBufferBlue};
    for (int y = 0; y < image.window.height; ++y) {
        for (int c = 0; c < kColourChannels; ++c) {
            image.rows[c][y] = access.getLine(kCodes[c], y);
            if (!image.rows[c][y]) return false;
        }
    }
    return true;
}

// The reference order: per region row, the alpha row, then every pixel
// fitted channel by channel and written, then a step.
void degrainRegionPlain(const DegrainImage& image, const FilterAccess& access, const RenderRegion& region) {
    for (int y = region.firstRow; y <= region.lastRow; ++y) {
        const uint8_t* alpha = access.getLine(kBufferAlpha, y);
        if (alpha) {
            for (int x = region.firstColumn; x <= region.lastColumn; ++x) {
                uint8_t rgb[kColourChannels];
                for (int c = 0; c < kColourChannels; ++c) {
                    const uint8_t* const* rows = image.rows[c];
                    // The pixel's own value selects the tolerance: a red value of 200 uses
                    // tolerance[0][200].
                    rgb[c] = degrainFit(image.window, rows, x, y, image.tolerance[c][rows[y][x]]);
                }
                writePixel(access, x, y, rgb, alpha[x]);
            }
        }
        // Stepped even for a row without alpha, so the monitor still counts it. On a stop, the
        // rows already written stay.
        if (!stepProgress(access)) return;
    }
}

struct DegrainJob {
    const DegrainImage* image;
    const FilterAccess* access;
    RenderRegion region;
    const uint8_t** alpha;  // one row per region row

    const uint8_t* alphaOf(int y) const { return alpha[y - region.firstRow]; }

    static void compute(void* context, int y, uint8_t* out) {
        const auto& job = *static_cast<const DegrainJob*>(context);
        const uint8_t* alpha = job.alphaOf(y);
        // Leaves `out` unfilled; emit makes the same test and does not write such a row.
        if (!alpha) return;
        const DegrainImage& image = *job.image;
        const RenderRegion& r = job.region;
        for (int c = 0; c < kColourChannels; ++c)
            degrainChannelRow(image.window, image.rows[c], image.tolerance[c], y, r.firstColumn, r.lastColumn, out + c,
                              kRowPixelBytes);
        // Alpha is byte 3 of each pixel, counted from the region's first column: with firstColumn
        // 10, x = 12 lands at (12 - 10) * 4 + 3 = 11.
        for (int x = r.firstColumn; x <= r.lastColumn; ++x) out[(x - r.firstColumn) * kRowPixelBytes + 3] = alpha[x];
    }
    static bool emit(void* context, int y, const uint8_t* row) {
        const auto& job = *static_cast<const DegrainJob*>(context);
        if (job.alphaOf(y)) writeRegionRow(*job.access, job.region, y, row);
        return stepProgress(*job.access);
    }
};

// False when nothing could be written (its memory was not there).
bool degrainRegionFast(const DegrainImage& image, const FilterAccess& access, const RenderRegion& region) {
    const uint8_t** alpha = allocateArray<const uint8_t*>(region.rows());
    if (!alpha) return false;
    for (int y = region.firstRow; y <= region.lastRow; ++y)
        alpha[y - region.firstRow] = access.getLine(kBufferAlpha, y);
    DegrainJob job{&image, &access, region, alpha};
    RowPipelineJob pipeline{
        region.firstRow,     region.lastRow,  static_cast<size_t>(region.columns()) * kRowPixelBytes, &job,
        DegrainJob::compute, DegrainJob::emit};
    bool ran = runRowPipeline(pipeline, defaultRowThreads());
    // Released only after the pipeline returns, because compute and emit both read it through the
    // job.
    grainRelease(alpha);
    return ran;
}

void degrainRegion(const DegrainImage& image, const FilterAccess& access, const RenderRegion& region, PassKind kind) {
    if (region.empty()) return;
    // On false the plain loop starts again from the first row, so false must mean that no row was
    // emitted; otherwise rows would be written and stepped twice.
    if (kind == PassKind::Fast && degrainRegionFast(image, access, region)) return;
    degrainRegionPlain(image, access, region);
}

}  // namespace

void degrainFrame(const DegrainFrame& frame, const FilterAccess& access, const RenderRegion& region, PassKind kind) {
    DegrainImage image{{access.width, access.height, frame.radius, nullptr}, {}, {}};
    for (int c = 0; c < kColourChannels; ++c) {
        image.rows[c] = allocateArray<const uint8_t*>(access.height);
        image.tolerance[c] = frame.tolerance[c];
    }
    // Tested before beginProgress, so every begin is matched by an end, even when a colour row
    // turns out to be missing.
    if (frame.kernel && image.rows[0] && image.rows[1] && image.rows[2]) {
        fillDegrainKernel(frame.kernel, frame.radius);
        image.window.kernel = frame.kernel;
        beginProgress(access);
        if (fetchColourRows(access, image)) degrainRegion(image, access, region, kind);
        endProgress(access);
    }
    // Also reached after a failed allocation, when some entries are null. The kernel belongs to
    // the caller and is not released here.
    for (int c = 0; c < kColourChannels; ++c) grainRelease(image.rows[c]);
}
