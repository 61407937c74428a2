// Making and copying the instance of a modifier that tracks another item:
// every such instance has its TrackedItem and the own item it was made for.
#pragma once

#include <new>

#include "motion/common/module_frame.h"
#include "motion/common/tracked_item.h"

// A zeroed instance whose tracked item is new; null without memory or
// without "LW Item Info".
template <class Instance>
Instance* newTrackingInstance(TrackedItem Instance::*tracked, const TrackedItemStyle& style, ItemID item) {
    auto* instance = new (std::nothrow) Instance{};
    if (!instance) return nullptr;
    if (!initTrackedItem(instance->*tracked, style, gMotionGlobal)) {
        delete instance;
        return nullptr;
    }
    instance->ownItem = item;
    return instance;
}

// Every field copied, then the copy's own item and its description in its own buffer.
template <class Instance>
void copyTrackingInstance(const Instance& from, Instance& to, ItemID item, TrackedItem Instance::*tracked,
                          const TrackedItemStyle& style) {
    to = from;
    to.ownItem = item;
    rebuildCopiedDescription(to.*tracked, from.*tracked, style);
}
