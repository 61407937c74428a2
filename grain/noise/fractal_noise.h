// FractalNoise: a sum of octaves of the lattice noise, each at twice the
// frequency of the one before and `gain` times its amplitude.
//
// create -> set the parameters -> prepare -> evaluate any number of times ->
// release. Changing a parameter needs another prepare.
#pragma once

#include <cstdint>

#include "grain/tables/grain_tables.h"

// Octaves computed at the most, whatever the parameters ask.
inline constexpr uint16_t kMostNoiseOctaves = 13;

struct FractalNoise {
    // Parameters.
    double size;           // feature size of the first octave; frequency = 1 / size
    double gain;           // amplitude ratio between successive octaves
    double baseValue;      // what the sum starts from
    double baseAmplitude;  // amplitude of the first octave
    double threshold;      // octaves stop once the amplitude still to come is not above this
    int32_t seed;          // selects the offset of the sampling point
    uint8_t minOctaves;    // always computed
    uint8_t maxOctaves;    // computed at most

    // Derived by prepare.
    double frequency;
    double offsets[3];
    uint16_t octaveFloor;  // minOctaves, at most 13
    uint16_t octaveCap;    // maxOctaves, at most 13, not below the floor
    float startValue;
    float startAmplitude;
    float ratio;                // gain within [0.00001, 0.95]
    float amplitudeBudget;      // 0.999 x the amplitudes of octaveCap octaves
    const GrainTables* tables;  // the bound grain tables
};

inline constexpr int kNoisePrepared = 0;
inline constexpr int kNoiseWithoutTables = 1;
inline constexpr int kNoiseSizeNotPositive = 2;

// A generator with every field zero, from the standard heap; null when memory is short.
FractalNoise* createFractalNoise();

// Derives the values evaluate uses. kNoiseSizeNotPositive (nothing derived)
// when size is not above 0; kNoiseWithoutTables (nothing derived) when no
// grain tables are bound.
int prepareFractalNoise(FractalNoise& noise);

// The octave sum at a point (in single precision). Needs a prepared generator.
float evaluateFractalNoise(const FractalNoise& noise, const double point[3]);

void releaseFractalNoise(FractalNoise* noise);
