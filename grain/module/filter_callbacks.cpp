// The handler table the activation installs, and the panel's entry.
#include "grain/module/filter_callbacks.h"

#include "grain/instance/grain_filter.h"
#include "grain/module/filter_entry_points.h"
#include "grain/module/grain_services.h"

void* filterCreate(const char** error) {
    return createGrainFilter(acquiredHostLink(), filterCreate, error);
}

const ImageFilterHandler kFilterCallbacks{
    filterCreate, destroyGrainFilter, copyGrainFilter,  filterLoad,
    filterSave,   filterProcess,      grainFilterFlags, grainFilterDescription,
};
