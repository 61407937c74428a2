// LW_Trailmate's settings table: the delays, and each destination channel's
// multiplier and addend. The names are the words of the saved lines.
#pragma once

#include <array>

#include "motion/common/setting_row.h"
#include "motion/trailmate/trailmate_instance.h"

using TrailmateSetting = SettingRow<TrailmateInstance, float>;
using ChannelSetting = SettingRow<TrailmateInstance, float[kChannelCount]>;

enum DelayRow : int { kTimeDelayRow, kRandomizeRow, kPathDelayRow };

// Seconds, seconds and a distance along the leader's path.
inline constexpr std::array<TrailmateSetting, 3> kDelaySettings{{
    {"TimeSlip", "Time Delay", &TrailmateInstance::timeDelay, 0.0, 0.0, 0.0},
    {"Randomize", "Randomize", &TrailmateInstance::randomize, 0.0, 0.0, 0.0},
    {"PathSlip", "Path Delay", &TrailmateInstance::pathDelay, 0.0, 0.0, 0.0},
}};

enum ChannelRow : int { kMultiplierRow, kAddendRow };

// One value a destination channel; the addend in degrees on rotations.
inline constexpr std::array<ChannelSetting, 2> kChannelSettings{{
    {"Scale", "  x ", &TrailmateInstance::multiplier, 1.0, 0.0, 0.0},
    {"Add", ")   + ", &TrailmateInstance::addend, 0.0, 0.0, 0.0},
}};
