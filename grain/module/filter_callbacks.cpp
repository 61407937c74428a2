// The handler table the activation installs, and the panel's entry.
#include "grain/module/filter_callbacks.h"

#include "grain/module/filter_entry_points.h"
#include "grain/instance/grain_filter.h"

const ImageFilterHandler kFilterCallbacks{
    createGrainFilter, destroyGrainFilter, copyGrainFilter,  filterLoad,
    filterSave,        filterProcess,      grainFilterFlags, grainFilterDescription,
};

// The panel window comes with the window side; until then it cannot open.
int runFilterPanel(void*) { return kPanelFailed; }
