/*
 * Creates, copies and destroys instances and draws their random delays. In a new instance each
 * channel is fed by the leader channel of the same number, with multiplier 1 and addend 0.
 * Instances share the state of one generator, gRandomDelays.
 */
#include "motion/trailmate/trailmate_instance.h"

#include "motion/common/tracking_instance.h"
#include "motion/trailmate/trailmate_settings.h"

double gPathStep = 0.0005;
SubtractiveRandom gRandomDelays;

TrailmateInstance* createTrailmate(ItemID item) {
    TrailmateInstance* instance = newTrackingInstance(&TrailmateInstance::leader, kTrailmateStyle, item);
    if (!instance) return nullptr;
    instance->enableMask = kAllChannelsMask;
    applySettingDefaults<TrailmateInstance, float>(*instance, kDelaySettings);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        instance->source[channel] = channel;
        for (const ChannelSetting& row : kChannelSettings)
            (instance->*row.field)[channel] = static_cast<float>(row.value);
    }
    return instance;
}

void destroyTrailmate(TrailmateInstance* instance) { delete instance; }

void copyTrailmate(const TrailmateInstance& from, TrailmateInstance& to, ItemID item) {
    copyTrackingInstance(from, to, item, &TrailmateInstance::leader, kTrailmateStyle);
    drawRandomOffset(to, item);
}

void drawRandomOffset(TrailmateInstance& instance, ItemID seedItem) {
    // Without randomize the stored offset stays as it was and the generator does not advance.
    // Otherwise a draw of 0.25 at randomize 2 gives 0.5 seconds.
    if (instance.randomize == 0.0f) return;
    instance.randomOffset = static_cast<float>(drawSubtractiveRandom(gRandomDelays, seedItem) * instance.randomize);
}
