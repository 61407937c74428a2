/*
 * Creates, copies and destroys rotaval instances through the shared tracking helpers, and holds
 * the module-wide evaluation time and panel frame rate.
 */
#include "motion/rotaval/rotaval_instance.h"

#include "motion/common/tracking_instance.h"
#include "motion/rotaval/rotaval_settings.h"

// Below every time from 0 up, so the first evaluation can already advance a path cache.
double gLastEvaluatedTime = -1.0;
double gPanelFramesPerSecond = 30.0;

RotavalInstance* createRotaval(ItemID item) {
    RotavalInstance* instance = newTrackingInstance(&RotavalInstance::controller, kRotavalStyle, item);
    if (!instance) return nullptr;
    instance->channelMask = kAllChannelsMask;
    instance->controllerChannel = kPositionX;
    instance->endBehaviour = kEndRepeat;
    instance->enabled = 1;
    // Gives a range of 0 to 1, which rangeIsUsable accepts.
    applySettingDefaults<RotavalInstance, float>(*instance, kRotavalSettings);
    return instance;
}

void destroyRotaval(RotavalInstance* instance) { delete instance; }

void copyRotaval(const RotavalInstance& from, RotavalInstance& to, ItemID item) {
    copyTrackingInstance(from, to, item, &RotavalInstance::controller, kRotavalStyle);
}
