/*
 * Tabulates grain strength by intensity for each colour channel. Both tables of a channel come
 * from the same amplitude, so a grain step and a tolerance at one index always belong together.
 */
#include "grain/passes/frame_tables.h"

#include <cmath>
#include <limits>

#include "grain/passes/single_precision.h"

double channelAmplitude(const FrameAmplitudes& amplitudes, int channel, int intensity) {
    const ChannelVariation& v = amplitudes.channels[channel];
    return (intensity * v.proportional + v.constant) * amplitudes.factor * clipWeight(amplitudes.clip, intensity);
}

int32_t grainStep(double amplitude) {
    // Amplitude 0.5 gives floor(8 + 1) = 9, and amplitude 0 still gives step 1.
    double step = std::floor(16.0 * amplitude + 1.0);
    // Only a NaN differs from itself. It and the out-of-range values must leave before the cast,
    // which is undefined for them.
    if (!(step == step)) return 0;
    if (step >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (step <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(step);
}

float degrainTolerance(double amplitude) {
    double spread = 1.0 + amplitude;
    return toSingle(49.0 * (spread * spread));
}

void fillFrameTables(const FrameAmplitudes& amplitudes, int32_t* const steps[kColourChannels],
                     float* const tolerances[kColourChannels]) {
    for (int i = 0; i < kIntensities; ++i) {
        for (int c = 0; c < kColourChannels; ++c) {
            double a = channelAmplitude(amplitudes, c, i);
            steps[c][i] = grainStep(a);
            tolerances[c][i] = degrainTolerance(a);
        }
    }
}
