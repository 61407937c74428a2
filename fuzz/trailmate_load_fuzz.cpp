// Any lines, of any length, as trailmate's saved form; the instance must
// load, evaluate and save without harm.
#include "fuzz/line_script.h"
#include "fuzz/tracking_scene.h"
#include "motion/trailmate/trailmate_instance.h"
#include "plughost/memory_states.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trackingSceneHost();
    FuzzLineScript script(data, size);
    TrailmateInstance* instance = createTrailmate(0x1001);
    if (!instance) return 0;
    LoadState state{kStateLines, &script, readFuzzScript};
    loadTrailmate(*instance, &state);
    for (double t : kFuzzEvaluationTimes) {
        ItemMotion motion{1, 0, t, getZeroMotion, setNoMotion};
        evaluateTrailmate(*instance, motion);
    }
    plughost::MemorySaveState saved;
    saveTrailmate(*instance, saved.state());
    destroyTrailmate(instance);
    return 0;
}
