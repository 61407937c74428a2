// The pendulon module file: descriptor, activations and handler callbacks.
#include "host/item_motion.h"
#include "host/module_descriptor.h"
#include "motion/common/module_frame.h"
#include "motion/pendulon/pendulon_instance.h"
#include "motion/pendulon/pendulon_panel.h"

namespace {

constexpr const char* kServerName = "LW_Pendulon";
constexpr int kHighestVersion = 3;
const ItemID kNoItems[1] = {0};

PendulonInstance* asInstance(void* instance) { return static_cast<PendulonInstance*>(instance); }

void* create(const char**, ItemID item) { return createPendulon(item); }

void destroy(void* instance) { destroyPendulon(asInstance(instance)); }

const char* copy(void* from, void* to, ItemID item) {
    // Both pointers are checked here because copyPendulon takes references.
    if (from && to) copyPendulon(*asInstance(from), *asInstance(to), item);
    return nullptr;
}

const char* load(void* instance, const LoadState* state) {
    if (instance) loadPendulon(*asInstance(instance), state);
    return nullptr;
}

const char* save(void* instance, const SaveState* state) {
    if (instance) savePendulon(*asInstance(instance), state);
    return nullptr;
}

void evaluate(void* instance, const ItemMotion* motion) {
    // evaluatePendulon calls both functions unchecked, so a host table that lacks either one
    // leaves the item alone.
    if (instance && motion && motion->getParam && motion->setParam) evaluatePendulon(*asInstance(instance), *motion);
}

const char* description(void* instance) {
    return instance ? asInstance(instance)->description : kNullInstanceDescription;
}

// The list lives inside the instance, so the pointer holds only as long as the instance does.
const ItemID* useItems(void* instance) { return instance ? asInstance(instance)->usedItems : kNoItems; }

void changeID(void*, const ItemID*) {}

// slotsForVersion yields a count, not names, so the order here decides what an older host gets:
// description is the seventh, useItems and changeID come last.
constexpr ItemMotionHandler kCallbacks{create, destroy, copy, load, save, evaluate, description, useItems, changeID};

// Version 1 hosts know six slots, version 2 seven, version 3 all nine.
int slotsForVersion(int version) {
    if (version >= 3) return 9;
    return version == 2 ? 7 : 6;
}

int activateHandler(int version, GlobalFunc global, void* local, void*) {
    // A newer host is refused before anything is stored or filled.
    if (version > kHighestVersion) return kVersionRefused;
    // Kept module-wide because the callbacks are handed no GlobalFunc of their own.
    gMotionGlobal = global;
    fillHandlerSlots(static_cast<ItemMotionHandler*>(local), kCallbacks, slotsForVersion(version));
    return kActivationAccepted;
}

int activateInterface(int, GlobalFunc global, void* local, void*) {
    // Here local is the instance to edit, whereas activateHandler gets the table to fill.
    return runPendulonPanel(global, asInstance(local));
}

// Both classes share one server name; the null record closes the list.
constexpr ServerRecord kServers[] = {
    {kHandlerClass, kServerName, activateHandler},
    {kInterfaceClass, kServerName, activateInterface},
    {nullptr, nullptr, nullptr},
};

}  // namespace

extern "C" {
// C linkage keeps the symbol unmangled, so that the host can find it by name.
MODULE_EXPORT ModuleDescriptor _mod_descrip = {
    kModuleSyncWord, kModuleDescriptorVersion, kModuleMachineWord, motionStartup, motionShutdown, kServers,
};
}
