/*
 * Takes one frame from the controls' values to the chosen pass. processFrame allocates the
 * intensity tables, moves the panel to the frame's time, fills the tables and runs a pass or the
 * plain copy. Tables, kernel and noise are kept in the GrainFilter meanwhile, so two calls on one
 * instance must not overlap.
 */
#include "grain/instance/frame_process.h"

#include <algorithm>

#include "grain/degrain/degrain_fit.h"
#include "grain/instance/grain_filter.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/noise/fractal_noise.h"
#include "grain/noise/grain_noise.h"
#include "grain/passes/degrain_pass.h"
#include "grain/passes/frame_tables.h"
#include "grain/passes/grain_pass.h"
#include "grain/passes/unchanged_copy.h"
#include "grain/tables/allocation.h"

namespace {

constexpr size_t kTableBytes = 1024;
// The size is written once for both tables; this stops the build if either element type or the
// number of intensities changes.
static_assert(kIntensities * sizeof(int32_t) == kTableBytes && kIntensities * sizeof(float) == kTableBytes);

bool allocateFrameTables(GrainFilter& f) {
    bool all = true;
    for (int c = 0; c < kColourChannels; ++c) {
        f.grainSteps[c] = static_cast<int32_t*>(grainAllocate(kTableBytes));
        f.degrainTolerance[c] = static_cast<float*>(grainAllocate(kTableBytes));
        // A failed allocation does not end the loop, so each table field is assigned before the
        // result is reported.
        all = all && f.grainSteps[c] && f.degrainTolerance[c];
    }
    return all;
}

void releaseFrameFields(GrainFilter& f) {
    for (int c = 0; c < kColourChannels; ++c) {
        grainRelease(f.grainSteps[c]);
        grainRelease(f.degrainTolerance[c]);
        f.grainSteps[c] = nullptr;
        f.degrainTolerance[c] = nullptr;
    }
    releaseFractalNoise(f.noise);
    f.noise = nullptr;
}

bool checked(const PanelButton* box) { return box->state & kButtonChecked; }
bool highlighted(const PanelButton* box) { return box->state & kButtonHighlighted; }

ClipCurve clipCurve(const GrainFilter& f) {
    return ClipCurve{checked(f.clip), f.clipLevel->currentValue, f.clipSoft->currentValue};
}

FrameAmplitudes frameAmplitudes(const GrainFilter& f, double factor) {
    return FrameAmplitudes{{{f.redConst->currentValue, f.redProp->currentValue},
                            {f.greenConst->currentValue, f.greenProp->currentValue},
                            {f.blueConst->currentValue, f.blueProp->currentValue}},
                           factor,
                           clipCurve(f)};
}

// Copies the noise pointer as it stands, so f.noise must be set before this is called.
GrainFrame grainFrame(const GrainFilter& f, int mode, const FilterAccess& access) {
    return GrainFrame{mode,
                      f.scale->currentValue,
                      frameSliceOrigin(access.frame, highlighted(f.animate)),
                      {f.grainSteps[0], f.grainSteps[1], f.grainSteps[2]},
                      f.whiteConst->currentValue,
                      f.whiteProp->currentValue,
                      clipCurve(f),
                      f.noise};
}

// SCALE's current value is limited for this frame; the radius and kernel
// live in the instance for the call.
void degrainWithKernel(GrainFilter& f, const FilterAccess& access, const RenderRegion& region, PassKind kind) {
    // Comes first because the radius, and from it the kernel size, must follow the limited scale.
    f.scale->currentValue = limitedDegrainScale(f.scale->currentValue);
    f.degrainRadius = degrainRadius(f.scale->currentValue);
    // At least one entry is requested: a kernel size of 0 still allocates four bytes.
    size_t kernelEntries = static_cast<size_t>(std::max(degrainKernelSize(f.degrainRadius), 1));
    f.degrainKernel = static_cast<int32_t*>(grainAllocate(sizeof(int32_t) * kernelEntries));
    degrainFrame(
        DegrainFrame{
            f.degrainRadius, f.degrainKernel, {f.degrainTolerance[0], f.degrainTolerance[1], f.degrainTolerance[2]}},
        access, region, kind);
    grainRelease(f.degrainKernel);
    // releaseFrameFields does not cover the kernel, so it is released and cleared here.
    f.degrainKernel = nullptr;
}

void grainFrameWithNoise(GrainFilter& f, int mode, const FilterAccess& access, const RenderRegion& region,
                         PassKind kind) {
    // Begun before the noise is made, so the early return must end the progress as well. The noise
    // is not released here but by processFrame, once the pass is done.
    beginProgress(access);
    f.noise = createGrainNoise();
    if (!f.noise) {
        endProgress(access);
        copyUnchanged(access, region);
        return;
    }
    grainRegion(grainFrame(f, mode, access), access, region, kind);
    endProgress(access);
}

}  // namespace

void processFrame(GrainFilter& f, const FilterAccess& access, PassKind kind) {
    RenderRegion region = currentRenderRegion(f.host.lookup, access.width, access.height);
    int mode = applyMode(f);
    // The allocation stands on the left and so runs for a disabled filter too; both cases fall
    // through to the release at the end.
    if (!allocateFrameTables(f) || mode == kApplyDisabled) {
        copyUnchanged(access, region);
    } else {
        // The midpoint of the access: a start of 2.0 and an end of 2.5 give 2.25. This must come
        // before the tables are filled, since everything below reads the controls' current values.
        setPanelTime(f.panel, (access.start + access.end) / 2.0);
        double factor = mode == kApplyDegrain ? kDegrainAmplitudeFactor : 1.0;
        fillFrameTables(frameAmplitudes(f, factor), f.grainSteps, f.degrainTolerance);
        if (mode == kApplyDegrain) degrainWithKernel(f, access, region, kind);
        else grainFrameWithNoise(f, mode, access, region, kind);
    }
    // The one way out for all branches; a return added above would leave the tables and noise in
    // the instance.
    releaseFrameFields(f);
}
