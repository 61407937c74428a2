/*
 * Makes, frees and copies pendulon instances. A new one starts with the default wave on each
 * channel and a time window in seconds, taken from the scene's frame range when its frame rate is
 * usable.
 */
#include <cmath>
#include <new>

#include "common/text_field.h"
#include "motion/common/module_frame.h"
#include "motion/pendulon/pendulon_instance.h"
#include "motion/pendulon/pendulon_settings.h"

namespace {

// Scene defaults; a scene without a usable frame rate counts as no scene.
void takeSceneTimes(PendulonInstance& instance) {
    applySettingDefaults<PendulonInstance, double>(instance, kTimeSettings);
    instance.framesPerSecond = 30.0;
    const auto* scene = static_cast<const SceneInfo*>(lookupService("LW Scene Info"));
    // Written as a negated comparison so that a NaN rate also leaves the defaults in place. Past
    // this point the divisions are sound: frames 0 to 60 at 30 per second give 0 to 2 seconds.
    if (!scene || !(scene->framesPerSecond > 0.0) || !std::isfinite(scene->framesPerSecond)) return;
    instance.framesPerSecond = scene->framesPerSecond;
    instance.startTime = scene->firstFrame / scene->framesPerSecond;
    instance.endTime = scene->lastFrame / scene->framesPerSecond;
}

}  // namespace

PendulonInstance* createPendulon(ItemID item) {
    auto* instance = new (std::nothrow) PendulonInstance{};
    if (!instance) return nullptr;
    for (WaveChannel& channel : instance->channels) channel = kDefaultWave;
    takeSceneTimes(*instance);
    instance->ownItem = item;
    copyTextField(instance->description, sizeof instance->description, kPendulonDescription);
    return instance;
}

void destroyPendulon(PendulonInstance* instance) { delete instance; }

void copyPendulon(const PendulonInstance& from, PendulonInstance& to, ItemID item) {
    // The description is an array inside the record, so assignment gives the copy its own text.
    to = from;
    to.ownItem = item;
}
