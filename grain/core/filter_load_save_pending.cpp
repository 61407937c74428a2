// Until the parameter block exists: loading and saving do nothing.
#include "grain/core/filter_entry_points.h"

const char* filterLoad(void*, const LoadState*) { return nullptr; }
const char* filterSave(void*, const SaveState*) { return nullptr; }
