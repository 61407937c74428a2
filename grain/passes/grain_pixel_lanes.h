// Planning and finishing the grain of a block of neighbouring pixels of a
// row (noiseLaneCount() of them) together, lane n the pixel at column x + n.
// On processors with AVX2 (the same check as the wide noise) they run in
// vector lanes (four, or eight with AVX-512) without a branch on the pixels,
// each lane doing exactly the single and double-precision operations of
// planPixelGrain and finishPixelGrain in their order, so the bytes are
// theirs; elsewhere the pixels run one by one through them.
#pragma once

#include <cstdint>

#include "grain/noise/noise_lanes.h"
#include "grain/passes/frame_access.h"
#include "grain/passes/grain_pixel.h"

// The block's pixels' colour and alpha and their plans, lane by lane. Lanes
// past `pixels` (the region's end) hold nothing and need no noise.
struct GrainLanes {
    int pixels;  // 1 to noiseLaneCount()
    alignas(32) int32_t colour[kColourChannels][kMostNoiseLanes];
    alignas(32) int32_t alpha[kMostNoiseLanes];
    alignas(32) float weight[kMostNoiseLanes];
    alignas(32) int32_t steps[kColourChannels][kMostNoiseLanes];
    alignas(32) float white[kMostNoiseLanes];
    unsigned wanted[kNoiseSlices];  // bit n: lane n needs the slice's noise
};

// Reads columns x .. x + pixels - 1 of a writable row (pixels 1 to
// noiseLaneCount()) and plans them.
void planGrainLanes(const GrainFrame& frame, const FrameRows& rows, int x, int pixels, GrainLanes& lanes);

// The block's pixels grained from the noise of each slice at each lane (only
// the wanted ones are read), written as four bytes a pixel (red, green,
// blue, alpha) for the lanes that hold a pixel.
void finishGrainLanes(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba);

// The same, pixel by pixel through planPixelGrain and finishPixelGrain: what
// runs without AVX2, and the reference the lanes are held to.
void planGrainLanesPlain(const GrainFrame& frame, const FrameRows& rows, int x, int pixels, GrainLanes& lanes);
void finishGrainLanesPlain(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba);
