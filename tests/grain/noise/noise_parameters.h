// A generator's parameters as one value, defaulting to the grain pass's settings.
#pragma once

#include <cstdint>

#include "grain/noise/fractal_noise.h"

namespace grain_testing {

struct NoiseParameters {
    double size = 1.0;
    double gain = 0.85;
    double baseValue = 0.0;
    double baseAmplitude = 1.0;
    double threshold = 0.01;
    int32_t seed = 123;
    uint8_t minOctaves = 1;
    uint8_t maxOctaves = 3;
};

// Sets the parameters and prepares the generator; prepare's result.
inline int prepareWith(FractalNoise& noise, const NoiseParameters& p) {
    noise.size = p.size;
    noise.gain = p.gain;
    noise.baseValue = p.baseValue;
    noise.baseAmplitude = p.baseAmplitude;
    noise.threshold = p.threshold;
    noise.seed = p.seed;
    noise.minOctaves = p.minOctaves;
    noise.maxOctaves = p.maxOctaves;
    return prepareFractalNoise(noise);
}

}  // namespace grain_testing
