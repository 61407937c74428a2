// The handler table the activation installs, and the panel's entry.
#include "grain/module/filter_callbacks.h"

#include <atomic>

#include "grain/module/filter_entry_points.h"
#include "grain/instance/grain_filter.h"
#include "grain/passes/row_pipeline.h"

namespace {

// The host's live instances: the fast passes' workers end with the last, so
// that no thread of the module is left when the host unloads it.
std::atomic<int> gLiveInstances{0};

void* createInstance(const char** error) {
    void* instance = createGrainFilter(error);
    if (instance) ++gLiveInstances;
    return instance;
}

void destroyInstance(void* instance) {
    if (!instance) return;
    destroyGrainFilter(instance);
    if (--gLiveInstances == 0) endRowWorkers();
}

}  // namespace

const ImageFilterHandler kFilterCallbacks{
    createInstance, destroyInstance, copyGrainFilter,  filterLoad,
    filterSave,     filterProcess,   grainFilterFlags, grainFilterDescription,
};

// The panel window comes with the window side; until then it cannot open.
int runFilterPanel(void*) { return kPanelFailed; }
