/*
 * Grains a pixel in two halves so that the noise can be computed in between. planPixelGrain turns
 * the weight, the step tables and the white settings into amplitudes and marks in slices which
 * noise is needed. finishPixelGrain adds noise times amplitude for the marked slices and converts
 * the sums to bytes.
 */
#include "grain/passes/grain_pixel.h"

#include "grain/degrain/degrain_fit.h"
#include "grain/passes/single_precision.h"

namespace {

constexpr double kFrameSliceStep = 17.0;
constexpr double kFirstSlice = 17.5;
constexpr float kStepScale = 16.0f;  // a step k is k / 16 levels of grain

}  // namespace

// With animate, frame 0 samples slices 17.5 to 29.5 and frame 1 starts at 34.5, so neighbouring
// frames share no slice.
double frameSliceOrigin(int32_t frame, bool animate) {
    return animate ? kFrameSliceStep * frame + kFirstSlice : kFirstSlice;
}

float pixelWeight(int mode, uint8_t alpha, uint8_t flag) {
    switch (mode) {
        case 0: return alpha / 255.0f;
        case 2: return flag / 255.0f * alpha / 255.0f;
        case 3: return (255 - flag) / 255.0f * alpha / 255.0f;
        default: return 1.0f;
    }
}

PixelGrain planPixelGrain(const GrainFrame& frame, const PixelInput& pixel) {
    PixelGrain plan{};
    plan.weight = pixelWeight(frame.mode, pixel.alpha, pixel.flag);
    // A pixel of weight 0 keeps zero steps and no slices, so finishing it adds no noise.
    if (!(plan.weight > 0.0f)) return plan;
    const uint8_t values[kColourChannels] = {pixel.red, pixel.green, pixel.blue};
    for (int c = 0; c < kColourChannels; ++c) {
        plan.steps[c] = frame.steps[c][values[c]];
        if (static_cast<float>(plan.steps[c]) * plan.weight > 0.0f) plan.slices |= 1u << c;
    }
    double mean = (pixel.blue + pixel.green + pixel.red) / 3.0;
    // Computed in double and narrowed once; a zero or negative amplitude leaves the white slice
    // unmarked.
    plan.white = toSingle((mean * frame.whiteProp + frame.whiteConst) * plan.weight * clipWeight(frame.clip, mean));
    if (plan.white > 0.0f) plan.slices |= 1u << kWhiteSlice;
    return plan;
}

void finishPixelGrain(const PixelGrain& plan, const PixelInput& pixel, const float noise[kNoiseSlices],
                      uint8_t rgb[3]) {
    float value[kColourChannels] = {static_cast<float>(pixel.red), static_cast<float>(pixel.green),
                                    static_cast<float>(pixel.blue)};
    for (int c = 0; c < kColourChannels; ++c) {
        // Step 24 at weight 0.5 with noise 0.5 adds 0.5 * 24 * 0.5 / 16 = 0.375 levels.
        if (plan.slices & (1u << c))
            value[c] = value[c] + noise[c] * static_cast<float>(plan.steps[c]) * plan.weight / kStepScale;
    }
    if (plan.slices & (1u << kWhiteSlice)) {
        float n = noise[kWhiteSlice];
        for (float& v : value) v = v + n * plan.white;
    }
    for (int c = 0; c < kColourChannels; ++c) rgb[c] = toOutputByte(value[c]);
}

void sliceCoordinates(const GrainFrame& frame, double t[kNoiseSlices]) {
    for (int n = 0; n < kNoiseSlices; ++n) t[n] = frame.t0 + n * kSliceSpacing;
}
