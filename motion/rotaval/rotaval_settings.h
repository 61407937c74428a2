// LW_Rotaval's settings table: the stretch of the item's own animation that
// plays, and the controller values it is played over.
#pragma once

#include <array>

#include "motion/common/setting_row.h"
#include "motion/rotaval/rotaval_instance.h"

using RotavalSetting = SettingRow<RotavalInstance, float>;

enum RotavalRow : int { kCycleStartRow, kCycleEndRow, kRangeFromRow, kRangeToRow };

// The cycle in seconds (the panel shows frames); the range in the
// controller channel's unit (radians on rotations, which the panel shows in
// degrees).
inline constexpr std::array<RotavalSetting, 4> kRotavalSettings{{
    {"CYCLE_FROM", "Cycle Frames:  From", &RotavalInstance::cycleStart, 0.0, 0.0, 0.0},
    {"CYCLE_TO", " To", &RotavalInstance::cycleEnd, 1.0, 0.0, 0.0},
    {"RANGE_FROM", "Controller Range: From", &RotavalInstance::rangeFrom, 0.0, 0.0, 0.0},
    {"RANGE_TO", " To", &RotavalInstance::rangeTo, 1.0, 0.0, 0.0},
}};
