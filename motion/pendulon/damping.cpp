#include <cmath>

#include "motion/pendulon/pendulon_instance.h"

namespace {

constexpr double kLog2E = 1.4426950408889634;
// The rate of a damping of 1: the oscillation all but vanishes per cycle.
constexpr double kFullDampingRate = -100.0;

}  // namespace

double dampingFactor(double damping, double cycles) {
    if (damping == 0.0 || cycles == 0.0) return 1.0;
    double magnitude = std::fabs(damping);
    // ln(1 - |d|) is undefined from |d| = 1 on; every such damping, either
    // sign, takes the rate of full damping and decays.
    if (magnitude >= 1.0) return std::exp2(kFullDampingRate * cycles * kLog2E);
    double rate = std::log(1.0 - magnitude);
    if (damping < 0.0) rate = -rate;
    return std::exp2(rate * cycles * kLog2E);
}

double waveValue(const WaveChannel& channel, double elapsed) {
    double cycles = elapsed * channel.frequency;
    double wave = channel.amplitude * std::sin(channel.phase + 6.2831853072 * cycles);
    if (channel.damping != 0.0) wave *= dampingFactor(channel.damping, cycles);
    return wave + channel.offset;
}
