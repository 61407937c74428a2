// LW_Pendulon's settings table: each channel's wave, one row a field in the
// order the saved lines hold them, and the time window.
#pragma once

#include <array>

#include "motion/common/setting_row.h"
#include "motion/pendulon/pendulon_instance.h"

using WaveSetting = SettingRow<WaveChannel, double>;
using PendulonSetting = SettingRow<PendulonInstance, double>;

enum WaveRow : int { kWaveFrequency, kWaveAmplitude, kWavePhase, kWaveDamping, kWaveOffset };

// The panel shows the frequency as its cycle time in seconds, the phase in
// degrees and the damping in percent.
inline constexpr std::array<WaveSetting, 5> kWaveSettings{{
    {"FREQUENCY", "  Cycle Time (s)", &WaveChannel::frequency, 1.0, 0.0, 0.0},
    {"AMPLITUDE", "Wave Size", &WaveChannel::amplitude, 1.0, 0.0, 0.0},
    {"PHASE", "Phase ( \xB0 ) ", &WaveChannel::phase, 0.0, 0.0, 360.0},
    {"DAMPING", "Damping (%) ", &WaveChannel::damping, 0.0, -100.0, 100.0},
    {"OFFSET", "Offset", &WaveChannel::offset, 0.0, 0.0, 0.0},
}};

enum TimeRow : int { kTimeStart, kTimeEnd };

// Seconds; the panel shows frames. A scene replaces both with its frame range.
inline constexpr std::array<PendulonSetting, 2> kTimeSettings{{
    {"START", "Start Frame", &PendulonInstance::startTime, 0.0, 0.0, 0.0},
    {"END", "End Frame", &PendulonInstance::endTime, 2.0, 0.0, 0.0},
}};

// The wave every channel starts with.
inline constexpr WaveChannel kDefaultWave = [] {
    WaveChannel wave{};
    applySettingDefaults<WaveChannel, double>(wave, kWaveSettings);
    return wave;
}();
