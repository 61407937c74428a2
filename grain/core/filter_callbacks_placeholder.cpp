// Stand-ins until the filter instance and its panel exist: create refuses
// with a message, the other callbacks do nothing, the panel never opens.
#include "grain/core/filter_callbacks.h"
#include "grain/core/filter_entry_points.h"

namespace {

void* create(const char** error) {
    if (error) *error = "Speckora: filter instances are not available in this build";
    return nullptr;
}

void destroy(void*) {}
const char* copy(void*, void*) { return nullptr; }
unsigned flags(void*) { return 0; }
const char* description(void*) { return "Speckora"; }

}  // namespace

const ImageFilterHandler kFilterCallbacks{create, destroy, copy, filterLoad, filterSave, filterProcess, flags, description};

int runFilterPanel(void*) { return kPanelFailed; }
