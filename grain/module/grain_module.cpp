// The grain module file: its descriptor and the filter's two activations.
#include <cstdint>

#include "grain/module/filter_callbacks.h"
#include "grain/instance/filter_name.h"
#include "grain/module/grain_services.h"
#include "grain/passes/row_pipeline.h"
#include "host/image_filter.h"
#include "host/module_descriptor.h"

namespace {

constexpr int kNoInstanceGiven = 3477;
// The first host version that knows the description-line slot.
constexpr int kDescriptionVersion = 2;

void* startup(void) {
    // Any non-null token will do; the module keeps no per-load state in it.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(4));
}

// A host that unloads the module with instances left must not find a worker
// of the fast passes still running.
void shutdown(void*) { endRowWorkers(); }

// Older hosts' tables end before the description slot: it keeps what the host put there.
void fillHandlerTable(ImageFilterHandler* table, int version) {
    if (!table) return;
    ImageFilterHandler filled = kFilterCallbacks;
    if (version < kDescriptionVersion) filled.description = table->description;
    *table = filled;
}

int activateHandler(int version, GlobalFunc global, void* local, void*) {
    fillHandlerTable(static_cast<ImageFilterHandler*>(local), version);
    return acquireHostGlobals(global);
}

// Relies on the handler activation for the services.
int activateInterface(int, GlobalFunc, void* local, void*) {
    if (!local) {
        const InfoMessages* messages = gGrainServices.messages;
        if (messages && messages->info) messages->info("No local data when starting up interface", "ARRRGGH");
        return kNoInstanceGiven;
    }
    return runFilterPanel(local);
}

constexpr ServerRecord kServers[] = {
    {"ImageFilterHandler", kFilterName, activateHandler},
    {"ImageFilterInterface", kFilterName, activateInterface},
    {nullptr, nullptr, nullptr},
};

}  // namespace

extern "C" {
MODULE_EXPORT ModuleDescriptor _mod_descrip = {
    kModuleSyncWord, kModuleDescriptorVersion, kModuleMachineWord, startup, shutdown, kServers,
};
}
