// The handler callbacks and server list of a modifier that follows another
// scene item (LW_Rotaval, LW_Trailmate). The module supplies one struct M:
//   using Instance = ...;
//   static constexpr const TrackedItemStyle& kStyle = ...;
//   static TrackedItem& tracked(Instance&);
//   static Instance* create(ItemID item);            static void destroy(Instance*);
//   static void copy(const Instance& from, Instance& to, ItemID item);
//   static void load(Instance&, const LoadState*);   static void save(const Instance&, const SaveState*);
//   static void evaluate(Instance&, const ItemMotion&);
#pragma once

#include <array>

#include "host/item_motion.h"
#include "host/module_descriptor.h"
#include "motion/common/module_frame.h"
#include "motion/common/tracked_item.h"

template <class M>
struct TrackingCallbacks {
    using Instance = typename M::Instance;
    static Instance* of(void* instance) { return static_cast<Instance*>(instance); }

    static void* create(const char**, ItemID item) { return M::create(item); }
    static void destroy(void* instance) { M::destroy(of(instance)); }
    static const char* copy(void* from, void* to, ItemID item) {
        if (from && to) M::copy(*of(from), *of(to), item);
        return nullptr;
    }
    static const char* load(void* instance, const LoadState* state) {
        if (instance) M::load(*of(instance), state);
        return nullptr;
    }
    static const char* save(void* instance, const SaveState* state) {
        if (instance) M::save(*of(instance), state);
        return nullptr;
    }
    static void evaluate(void* instance, const ItemMotion* motion) {
        if (instance && motion && motion->getParam && motion->setParam) M::evaluate(*of(instance), *motion);
    }
    static const char* description(void* instance) {
        return instance ? describeTrackedItem(M::tracked(*of(instance)), M::kStyle) : kNullInstanceDescription;
    }
    static const ItemID* useItems(void* instance) {
        static const ItemID kNoItems[1] = {0};
        return instance ? trackedUsedItems(M::tracked(*of(instance))) : kNoItems;
    }
    static void changeID(void* instance, const ItemID* pairs) {
        if (instance) changeTrackedID(M::tracked(*of(instance)), pairs);
    }

    static constexpr ItemMotionHandler kTable{create,   destroy,     copy,     load,    save,
                                              evaluate, description, useItems, changeID};
};

// Tracking modifiers know only version 3 hosts and fill all nine slots.
template <const ItemMotionHandler& Table>
int activateTrackingHandler(int version, GlobalFunc global, void* local, void*) {
    if (version != 3) return kVersionRefused;
    gMotionGlobal = global;
    fillHandlerSlots(static_cast<ItemMotionHandler*>(local), Table, 9);
    return kActivationAccepted;
}

// The descriptor's rows: the handler, then the panel, under one server name.
template <class M>
constexpr std::array<ServerRecord, 3> trackingServers(const char* serverName, ActivateFunc interfaceActivation) {
    return {{
        {kHandlerClass, serverName, activateTrackingHandler<TrackingCallbacks<M>::kTable>},
        {kInterfaceClass, serverName, interfaceActivation},
        {nullptr, nullptr, nullptr},
    }};
}
