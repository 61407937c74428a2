// The grain pass's noise generator: three octaves of gain 0.85 from the
// seed 123, at feature size 1 (the pass scales its points by the grain size).
#pragma once

#include "grain/noise/fractal_noise.h"

// Created, set and prepared; null when it cannot be had (no memory, no
// bound tables). Freed with releaseFractalNoise.
FractalNoise* createGrainNoise();
