// LW_Rotaval: plays a stretch of an item's own animation, driven by a
// quantity of another item (the controller).
#pragma once

#include <cstdint>

#include "host/load_save.h"
#include "host/services.h"
#include "motion/common/motion_channel.h"
#include "motion/common/tracked_item.h"

// Controller quantities: 0-8 its motion channels, then measures of its path.
enum ControllerChannel : int {
    kControllerPathLength = 9,
    kControllerForward = 10,
    kControllerSide = 11,
    kControllerClimb = 12,
    kControllerSpeed = 13,
};
inline constexpr int kControllerChannelCount = 14;

enum EndBehaviour : int { kEndStop = 0, kEndRepeat = 1, kEndPingPong = 2 };

// Movement along the controller's path: distance, and the movement measured
// along its forward, right and up directions.
struct PathValues {
    double length;
    double forward;
    double side;
    double climb;
};

// The path values from time 0 up to `time`; copied with the instance, not saved.
struct PathCache {
    double time;
    PathValues values;
};

struct RotavalInstance {
    TrackedItem controller;      // first: the module's callbacks reach it through the instance
    uint32_t channelMask;        // bits 0-8: the item's channels that follow; bit 9: controller in world
    int32_t controllerChannel;   // a ControllerChannel
    int32_t endBehaviour;        // 0 stop, 2 ping-pong, anything else repeats
    int32_t enabled;             // not saved; a loaded instance is enabled
    float cycleStart, cycleEnd;  // seconds of the item's own animation
    float rangeFrom, rangeTo;    // controller values; radians on channels 3-5
    ItemID ownItem;
    PathCache pathCache;
};

inline constexpr TrackedItemStyle kRotavalStyle{"Rotaval ", "Rotaval ", 132, 120, 120, "Rotaval", 119};

// Controller path measures sample it this often, in seconds.
inline constexpr double kSampleStep = 0.0075;

// Module-wide: the time of the latest completed evaluation of any instance
// (cache updates happen only past it), and the panel's frames per second.
extern double gLastEvaluatedTime;
extern double gPanelFramesPerSecond;

// Null without memory or without "LW Item Info".
RotavalInstance* createRotaval(ItemID item);
void destroyRotaval(RotavalInstance* instance);
void copyRotaval(const RotavalInstance& from, RotavalInstance& to, ItemID item);

// The controller's position: world coordinates when bit 9 of the mask is set.
Vector3 controllerPosition(const RotavalInstance& instance, double time);
// The path walked between two times, sampled every kSampleStep seconds.
PathValues measurePath(const RotavalInstance& instance, double from, double to);
double controllerSpeed(const RotavalInstance& instance, double time);
// The path values at a time, through the instance's cache.
PathValues pathValuesAt(RotavalInstance& instance, double time);
// The controller quantity the cycle follows, at the evaluation time.
double controllerValue(RotavalInstance& instance, double time);

// True when the range maps onto a cycle: To above From.
bool rangeIsUsable(const RotavalInstance& instance);
// The time in the item's own animation that a controller value plays.
double cycleTime(const RotavalInstance& instance, double value);

struct ItemMotion;
void evaluateRotaval(RotavalInstance& instance, const ItemMotion& motion);

void saveRotaval(const RotavalInstance& instance, const SaveState* state);
void loadRotaval(RotavalInstance& instance, const LoadState* state);
