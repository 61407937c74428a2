// LW_Trailmate: an item follows another item (the leader), channel by
// channel, delayed in time and along the leader's path.
#pragma once

#include <cstdint>

#include "host/load_save.h"
#include "host/services.h"
#include "motion/common/motion_channel.h"
#include "motion/common/tracked_item.h"
#include "motion/trailmate/subtractive_random.h"

struct TrailmateInstance {
    TrackedItem leader;             // first: the module's callbacks reach it through the instance
    uint32_t enableMask;            // bit n: channel n follows; bit 9: positions in world coordinates
    int32_t align;                  // heading and pitch face along the leader's travel
    int32_t source[kChannelCount];  // the leader channel feeding each destination channel
    float addend[kChannelCount];    // degrees on destination channels 3-5
    float multiplier[kChannelCount];
    float timeDelay;     // seconds
    float pathDelay;     // distance along the leader's path; negative leads ahead
    float randomize;     // the largest random delay, seconds
    float randomOffset;  // this instance's random delay, seconds
    ItemID ownItem;      // seeds the random delay
};

inline constexpr TrackedItemStyle kTrailmateStyle{"Following  ", "Following ", 268, 256, 256, "Trailmate", 255};

// Module-wide: the path step of the latest evaluation whose leader moved, and
// the generator of the random delays.
extern double gPathStep;
extern SubtractiveRandom gRandomDelays;

// Null without memory or without "LW Item Info".
TrailmateInstance* createTrailmate(ItemID item);
void destroyTrailmate(TrailmateInstance* instance);
void copyTrailmate(const TrailmateInstance& from, TrailmateInstance& to, ItemID item);
// A new random delay seeded from the item, when the instance randomizes at all.
void drawRandomOffset(TrailmateInstance& instance, ItemID seedItem);

// The leader's world position, velocity (central difference) and the walk
// along its path: the time offset at which `distance` has been covered,
// behind the start time for a positive path delay, ahead for a negative one.
Vector3 leaderPosition(const TrackedItem& leader, double time);
Vector3 leaderVelocity(const TrackedItem& leader, double time);
void updatePathStep(const TrackedItem& leader, double distance, double time);
double walkLeaderPath(const TrackedItem& leader, double start, double pathDelay, double step);

struct ItemMotion;
void evaluateTrailmate(TrailmateInstance& instance, const ItemMotion& motion);

void saveTrailmate(const TrailmateInstance& instance, const SaveState* state);
void loadTrailmate(TrailmateInstance& instance, const LoadState* state);
