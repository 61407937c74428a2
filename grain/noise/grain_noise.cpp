/*
 * Builds a generator from fixed parameters and hands it out only once prepared; if prepare
 * refuses, it is released here.
 */
#include "grain/noise/grain_noise.h"

FractalNoise* createGrainNoise() {
    FractalNoise* noise = createFractalNoise();
    if (!noise) return nullptr;
    noise->size = 1.0;
    noise->gain = 0.85;
    noise->baseValue = 0.0;
    noise->baseAmplitude = 1.0;
    noise->threshold = 0.01;
    noise->seed = 123;
    noise->minOctaves = 1;
    noise->maxOctaves = 3;
    if (prepareFractalNoise(*noise) == kNoisePrepared) return noise;
    releaseFractalNoise(noise);
    return nullptr;
}
