// The per-intensity tables of one frame: the grain step of each channel
// value and the squared value tolerance of the degrain pass, so that the
// per-pixel work is table lookups.
#pragma once

#include <cstdint>

#include "grain/passes/clip_weight.h"

inline constexpr int kIntensities = 256;
inline constexpr int kColourChannels = 3;  // red, green, blue
// The degrain pass works with a fraction of the grain's amplitude.
inline constexpr double kDegrainAmplitudeFactor = 0.22;

// A colour channel's variation at intensity i: constant + i x proportional.
struct ChannelVariation {
    double constant;
    double proportional;
};

struct FrameAmplitudes {
    ChannelVariation channels[kColourChannels];
    double factor;  // 1, or kDegrainAmplitudeFactor for the degrain pass
    ClipCurve clip;
};

// a = (i x proportional + constant) x factor x clipWeight(i).
double channelAmplitude(const FrameAmplitudes& amplitudes, int channel, int intensity);

// floor(16 a + 1) as an integer; amplitudes beyond the integer range (a
// loaded block may hold any number) saturate, and one that is not a number
// gives no grain.
int32_t grainStep(double amplitude);

// 49 (1 + a) squared, in single precision (infinite beyond its range).
float degrainTolerance(double amplitude);

// Fills the three 256-entry tables of each kind.
void fillFrameTables(const FrameAmplitudes& amplitudes, int32_t* const steps[kColourChannels],
                     float* const tolerances[kColourChannels]);
