/*
 * Sums octaves of lattice noise in two stages. Prepare checks the size and the tables, then turns
 * the parameters into capped working values; evaluate reads those and the threshold and leaves the
 * generator unchanged. Its loop pays each octave's amplitude out of a budget computed in advance,
 * so it can stop once little amplitude is left to add.
 */
#include "grain/noise/fractal_noise.h"

#include <algorithm>
#include <cstdlib>

#include "grain/noise/lattice_noise.h"
#include "grain/noise/noise_offsets.h"

namespace {

constexpr double kMostGain = 0.95;
constexpr double kLeastGain = 0.00001;
// The budget is just under the sum of the amplitudes of all capped octaves.
constexpr double kBudgetShare = 0.999;

// The upper limit below 1 makes each octave weaker than the one before.
float limitedRatio(double gain) {
    if (gain > kMostGain) return static_cast<float>(kMostGain);
    if (gain <= kLeastGain) return static_cast<float>(kLeastGain);
    return static_cast<float>(gain);
}

// 0.999 x start amplitude x (1 + ratio + ratio^2 + ...), octaves terms.
float amplitudeBudget(float startAmplitude, float ratio, int octaves) {
    // Three octaves at ratio 0.85 from amplitude 1 give 1 + 0.85 + 0.7225 = 2.5725, so a budget of
    // about 2.57.
    float series = 0.0f;
    float term = 1.0f;
    for (int k = 0; k < octaves; ++k) {
        series += term;
        term *= ratio;
    }
    return static_cast<float>(kBudgetShare * startAmplitude * series);
}

}  // namespace

FractalNoise* createFractalNoise() { return static_cast<FractalNoise*>(std::calloc(1, sizeof(FractalNoise))); }

int prepareFractalNoise(FractalNoise& noise) {
    // Written as a negation so that a NaN size is refused too.
    if (!(noise.size > 0.0)) return kNoiseSizeNotPositive;
    const GrainTables* tables = boundGrainTables();
    if (!tables) return kNoiseWithoutTables;
    noise.tables = tables;
    noise.frequency = 1.0 / noise.size;
    noiseOffsets(noise.seed, noise.offsets);
    noise.octaveFloor = std::min<uint16_t>(noise.minOctaves, kMostNoiseOctaves);
    // A minimum above the maximum wins: 5 and 3 give a cap of 5.
    noise.octaveCap = std::max(std::min<uint16_t>(noise.maxOctaves, kMostNoiseOctaves), noise.octaveFloor);
    noise.startValue = static_cast<float>(noise.baseValue);
    noise.startAmplitude = static_cast<float>(noise.baseAmplitude);
    noise.ratio = limitedRatio(noise.gain);
    noise.amplitudeBudget = amplitudeBudget(noise.startAmplitude, noise.ratio, noise.octaveCap);
    return kNoisePrepared;
}

float evaluateFractalNoise(const FractalNoise& noise, const double point[3]) {
    double p[3] = {point[0] * noise.frequency + noise.offsets[0], point[1] * noise.frequency + noise.offsets[1],
                   point[2] * noise.frequency + noise.offsets[2]};
    float sum = noise.startValue;
    float amplitude = noise.startAmplitude;
    float budget = noise.amplitudeBudget;
    unsigned k = 0;
    while (k < noise.octaveFloor || (k < noise.octaveCap && budget > noise.threshold)) {
        ++k;
        // Rounded to float at every octave; the four-lane evaluation repeats these roundings, so
        // both must change together.
        sum = static_cast<float>(sum + latticeNoise(*noise.tables, p) * amplitude);
        budget = budget - amplitude;
        amplitude = amplitude * noise.ratio;
        p[0] = 2.0 * p[0];
        p[1] = 2.0 * p[1];
        p[2] = 2.0 * p[2];
    }
    return sum;
}

void releaseFractalNoise(FractalNoise* noise) { std::free(noise); }
