// A picture of a motion modifier's effect: every channel it changed
// (position X Y Z, rotation H P B, scale X Y Z) over the frames, one strip a
// channel with its axes, the item's own motion and the modified one.
#pragma once

#include <string>
#include <vector>

#include "plughost/scene/motion_evaluation.h"

struct OwnMotion {
    plughost::Vec3 position, rotation, scale;
};

struct MotionSample {
    int frame;
    double time;
    plughost::MotionResult after;  // with the modifier
    OwnMotion before;              // the item's own motion
};

// The frames a plot holds at most: more would not show apart on its width.
inline constexpr long long kLargestPlotRange = 100000;

OwnMotion ownMotion(const plughost::Scene& scene, ItemID item, double time);

// The channels that differ anywhere, by index 0..8 (X Y Z H P B SX SY SZ).
std::vector<int> changedChannels(const std::vector<MotionSample>& samples);

// Writes the plot; a modifier that changed nothing gives a picture saying so.
bool writeMotionPlot(const std::string& path, const std::string& title, const std::vector<MotionSample>& samples,
                     std::string& error);
