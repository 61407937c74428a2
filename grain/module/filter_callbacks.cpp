// The handler table the activation installs, and the panel's entry.
#include "grain/module/filter_callbacks.h"

#include <atomic>

#include "grain/instance/grain_filter.h"
#include "grain/module/filter_entry_points.h"
#include "grain/module/grain_services.h"
#include "grain/passes/row_pipeline.h"

void* filterCreate(const char** error) { return createGrainFilter(acquiredHostLink(), filterCreate, error); }

namespace {

// The host's live instances (not the panel's own working copies): the fast
// passes' workers end with the last, so that no thread of the module is left
// when the host unloads it.
std::atomic<int> gLiveInstances{0};

void* hostCreate(const char** error) {
    void* instance = filterCreate(error);
    if (instance) ++gLiveInstances;
    return instance;
}

void hostDestroy(void* instance) {
    if (!instance) return;
    destroyGrainFilter(instance);
    if (--gLiveInstances == 0) endRowWorkers();
}

}  // namespace

const ImageFilterHandler kFilterCallbacks{
    hostCreate, hostDestroy,   copyGrainFilter,  filterLoad,
    filterSave, filterProcess, grainFilterFlags, grainFilterDescription,
};
