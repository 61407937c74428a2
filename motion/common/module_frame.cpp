/*
 * Holds the one global lookup that service requests go through and copies callbacks into the
 * host's handler table. Until gMotionGlobal has been stored, lookupService answers null.
 */
#include "motion/common/module_frame.h"

GlobalFunc gMotionGlobal = nullptr;

void* motionStartup(void) {
    // Any non-null token will do; the modules keep no per-load state in it.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(4));
}

void motionShutdown(void*) {}

void fillHandlerSlots(ItemMotionHandler* table, const ItemMotionHandler& callbacks, int slotCount) {
    if (!table) return;
    // Each slot is tested by itself so that nothing behind the last permitted one is written: a
    // count of 6 stops after evaluate, 7 adds description.
    if (slotCount > 0) table->create = callbacks.create;
    if (slotCount > 1) table->destroy = callbacks.destroy;
    if (slotCount > 2) table->copy = callbacks.copy;
    if (slotCount > 3) table->load = callbacks.load;
    if (slotCount > 4) table->save = callbacks.save;
    if (slotCount > 5) table->evaluate = callbacks.evaluate;
    if (slotCount > 6) table->description = callbacks.description;
    if (slotCount > 7) table->useItems = callbacks.useItems;
    if (slotCount > 8) table->changeID = callbacks.changeID;
}

void* lookupService(const char* name) { return gMotionGlobal ? gMotionGlobal(name, 0) : nullptr; }
