// Until the grain pass exists: a frame is left as the host rendered it.
#include "grain/core/filter_entry_points.h"

void filterProcess(void*, const FilterAccess*) {}
