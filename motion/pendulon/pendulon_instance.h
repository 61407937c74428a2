// LW_Pendulon: a damped sine oscillation over an item's motion channels.
#pragma once

#include <cstdint>

#include "host/load_save.h"
#include "host/services.h"
#include "motion/common/motion_channel.h"

struct WaveChannel {
    double frequency;  // cycles per second (the panel shows the cycle time)
    double amplitude;  // channel unit; degrees on channels 3-5
    double phase;      // radians
    double damping;    // fraction; the panel's percentage times 0.00999900009999
    double offset;     // channel unit; degrees on channels 3-5
};

struct PendulonInstance {
    uint32_t enableMask;     // bit n: channel n oscillates; bit 9: world positions
    uint32_t replaceMask;    // bit n: channel n is replaced, not added to
    int32_t currentChannel;  // the channel the panel shows; not saved
    WaveChannel channels[kChannelCount];
    double startTime;  // the time window, seconds
    double endTime;
    double framesPerSecond;  // not saved
    ItemID ownItem;
    ItemID usedItems[1];  // always empty
    char description[268];
};

inline constexpr const char* kPendulonDescription = "Pendulon ";

// A new instance with the defaults, taken from the scene when there is one.
PendulonInstance* createPendulon(ItemID item);
void destroyPendulon(PendulonInstance* instance);
void copyPendulon(const PendulonInstance& from, PendulonInstance& to, ItemID item);

// The factor a damping makes of the amplitude after `cycles` cycles.
double dampingFactor(double damping, double cycles);
// One channel's oscillation at `elapsed` seconds after the start time.
double waveValue(const WaveChannel& channel, double elapsed);

struct ItemMotion;
void evaluatePendulon(const PendulonInstance& instance, const ItemMotion& motion);

void savePendulon(const PendulonInstance& instance, const SaveState* state);
void loadPendulon(PendulonInstance& instance, const LoadState* state);
