// Graining one pixel: its weight from the apply mode, the grain of each
// colour channel from the frame's step tables, and the white grain shared
// by all three, each drawn from its own slice of the noise space.
#pragma once

#include <cstdint>

#include "grain/passes/clip_weight.h"
#include "grain/passes/frame_tables.h"

struct FractalNoise;

// Red, green, blue and white grain sample the noise at t0, t0 + 4, t0 + 8
// and t0 + 12.
inline constexpr int kNoiseSlices = 4;
inline constexpr int kWhiteSlice = 3;
inline constexpr double kSliceSpacing = 4.0;

// What the grain pass of one frame reads, gathered once from the instance.
struct GrainFrame {
    int mode;                               // apply mode 0 to 3 (any other grains at full weight)
    double scale;                           // grain size s: the noise point is (y / s, x / s, t)
    double t0;                              // the frame's slice of the noise space
    const int32_t* steps[kColourChannels];  // 256 grain steps per channel
    double whiteConst, whiteProp;
    ClipCurve clip;
    const FractalNoise* noise;  // prepared
};

// 17.5, or with ANIMATE 17 x frame + 17.5 (in doubles: any frame number).
double frameSliceOrigin(int32_t frame, bool animate);

struct PixelInput {
    uint8_t red, green, blue, alpha, flag;
};

// Everything about a pixel's grain except the noise values.
struct PixelGrain {
    float weight;
    int32_t steps[kColourChannels];
    float white;      // A, the white grain's amplitude
    unsigned slices;  // bit n: slice n changes the pixel, so its noise is needed
};

// The weight of the apply mode, single precision.
float pixelWeight(int mode, uint8_t alpha, uint8_t flag);

PixelGrain planPixelGrain(const GrainFrame& frame, const PixelInput& pixel);

// The grained colour from the noise values of the slices the plan needs
// (the others are not read).
void finishPixelGrain(const PixelGrain& plan, const PixelInput& pixel, const float noise[kNoiseSlices], uint8_t rgb[3]);

// The third coordinates of the four slices.
void sliceCoordinates(const GrainFrame& frame, double t[kNoiseSlices]);
