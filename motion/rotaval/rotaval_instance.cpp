#include "motion/rotaval/rotaval_instance.h"

#include <new>

#include "motion/common/module_frame.h"

double gLastEvaluatedTime = -1.0;
double gPanelFramesPerSecond = 30.0;

RotavalInstance* createRotaval(ItemID item) {
    auto* instance = new (std::nothrow) RotavalInstance{};
    if (!instance) return nullptr;
    if (!initTrackedItem(instance->controller, kRotavalStyle, gMotionGlobal)) {
        delete instance;
        return nullptr;
    }
    instance->channelMask = kAllChannelsMask;
    instance->controllerChannel = kPositionX;
    instance->endBehaviour = kEndRepeat;
    instance->enabled = 1;
    instance->cycleStart = 0.0f;
    instance->cycleEnd = 1.0f;
    instance->rangeFrom = 0.0f;
    instance->rangeTo = 1.0f;
    instance->ownItem = item;
    return instance;
}

void destroyRotaval(RotavalInstance* instance) { delete instance; }

void copyRotaval(const RotavalInstance& from, RotavalInstance& to, ItemID item) {
    to = from;
    to.ownItem = item;
    rebuildCopiedDescription(to.controller, from.controller, kRotavalStyle);
}
