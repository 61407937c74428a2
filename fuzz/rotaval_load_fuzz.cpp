// Any lines, of any length, as rotaval's saved form; the instance must load,
// evaluate and save without harm.
#include "fuzz/line_script.h"
#include "fuzz/tracking_scene.h"
#include "motion/rotaval/rotaval_instance.h"
#include "plughost/memory_states.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trackingSceneHost();
    FuzzLineScript script(data, size);
    RotavalInstance* instance = createRotaval(1);
    if (!instance) return 0;
    LoadState state{kStateLines, &script, readFuzzScript};
    loadRotaval(*instance, &state);
    for (double t : kFuzzEvaluationTimes) {
        ItemMotion motion{1, 0, t, getZeroMotion, setNoMotion};
        evaluateRotaval(*instance, motion);
    }
    plughost::MemorySaveState saved;
    saveRotaval(*instance, saved.state());
    destroyRotaval(instance);
    return 0;
}
