// The trailmate module file: descriptor, activations and handler callbacks.
#include "host/module_descriptor.h"
#include "motion/common/tracking_handler.h"
#include "motion/trailmate/trailmate_instance.h"
#include "motion/trailmate/trailmate_panel.h"

namespace {

// Adapts the trailmate functions to the names that the trackingServers template is given through
// its type argument. It holds no state: its members are static, and what they work on arrives as
// the instance parameter.
struct Trailmate {
    using Instance = TrailmateInstance;
    static constexpr const TrackedItemStyle& kStyle = kTrailmateStyle;
    static TrackedItem& tracked(Instance& instance) { return instance.leader; }
    static Instance* create(ItemID item) { return createTrailmate(item); }
    static void destroy(Instance* instance) { destroyTrailmate(instance); }
    static void copy(const Instance& from, Instance& to, ItemID item) { copyTrailmate(from, to, item); }
    static void load(Instance& instance, const LoadState* state) { loadTrailmate(instance, state); }
    static void save(const Instance& instance, const SaveState* state) { saveTrailmate(instance, state); }
    static void evaluate(Instance& instance, const ItemMotion& motion) { evaluateTrailmate(instance, motion); }
};

// Namespace scope gives this array static storage, so the pointer placed in the descriptor below
// stays valid while the module is loaded.
constexpr auto kServers = trackingServers<Trailmate>("LW_Trailmate", activateTrailmateInterface);

}  // namespace

extern "C" {
// C linkage keeps the exported symbol's name free of C++ mangling.
MODULE_EXPORT ModuleDescriptor _mod_descrip = {
    kModuleSyncWord, kModuleDescriptorVersion, kModuleMachineWord, motionStartup, motionShutdown, kServers.data(),
};
}
