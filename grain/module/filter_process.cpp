// The handler's process slot: the fast passes on the host's frame.
#include "grain/module/filter_entry_points.h"
#include "grain/instance/frame_process.h"

void filterProcess(void* instance, const FilterAccess* access) {
    if (instance && access) processFrame(*static_cast<GrainFilter*>(instance), *access, PassKind::Fast);
}
