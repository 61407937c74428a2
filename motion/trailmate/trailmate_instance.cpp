#include "motion/trailmate/trailmate_instance.h"

#include <new>

#include "motion/common/module_frame.h"

double gPathStep = 0.0005;
SubtractiveRandom gRandomDelays;

TrailmateInstance* createTrailmate(ItemID item) {
    auto* instance = new (std::nothrow) TrailmateInstance{};
    if (!instance) return nullptr;
    if (!initTrackedItem(instance->leader, kTrailmateStyle, gMotionGlobal)) {
        delete instance;
        return nullptr;
    }
    instance->enableMask = kAllChannelsMask;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        instance->source[channel] = channel;
        instance->multiplier[channel] = 1.0f;
    }
    instance->ownItem = item;
    return instance;
}

void destroyTrailmate(TrailmateInstance* instance) { delete instance; }

void copyTrailmate(const TrailmateInstance& from, TrailmateInstance& to, ItemID item) {
    to = from;
    to.ownItem = item;
    rebuildCopiedDescription(to.leader, from.leader, kTrailmateStyle);
    drawRandomOffset(to, item);
}

void drawRandomOffset(TrailmateInstance& instance, ItemID seedItem) {
    if (instance.randomize == 0.0f) return;
    instance.randomOffset = static_cast<float>(drawSubtractiveRandom(gRandomDelays, seedItem) * instance.randomize);
}
