// The rotaval module file: descriptor, activations and handler callbacks.
#include "host/module_descriptor.h"
#include "motion/common/tracking_handler.h"
#include "motion/rotaval/rotaval_instance.h"
#include "motion/rotaval/rotaval_panel.h"

namespace {

// Maps the static names that the shared tracking handler expects onto rotaval's free functions. It
// holds no state, since trackingServers takes it purely as a template argument.
struct Rotaval {
    using Instance = RotavalInstance;
    static constexpr const TrackedItemStyle& kStyle = kRotavalStyle;
    // Lets generic code reach the tracked item without knowing which field holds it.
    static TrackedItem& tracked(Instance& instance) { return instance.controller; }
    static Instance* create(ItemID item) { return createRotaval(item); }
    static void destroy(Instance* instance) { destroyRotaval(instance); }
    static void copy(const Instance& from, Instance& to, ItemID item) { copyRotaval(from, to, item); }
    static void load(Instance& instance, const LoadState* state) { loadRotaval(instance, state); }
    static void save(const Instance& instance, const SaveState* state) { saveRotaval(instance, state); }
    static void evaluate(Instance& instance, const ItemMotion& motion) { evaluateRotaval(instance, motion); }
};

// Kept at namespace scope because the descriptor stores a bare pointer into this array, which must
// stay valid as long as the module is loaded.
constexpr auto kServers = trackingServers<Rotaval>("LW_Rotaval", activateRotavalInterface);

}  // namespace

extern "C" {
// C linkage keeps the exported name unmangled, so it can be looked up by this exact spelling.
MODULE_EXPORT ModuleDescriptor _mod_descrip = {
    kModuleSyncWord, kModuleDescriptorVersion, kModuleMachineWord, motionStartup, motionShutdown, kServers.data(),
};
}
