// Any lines, of any length, as rotaval's saved form; the instance must load,
// show its panel, evaluate and save without harm.
#include "fuzz/tracking_scene.h"
#include "motion/rotaval/rotaval_instance.h"
#include "motion/rotaval/rotaval_panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzTrackingLoader<RotavalInstance>(
        data, size, {createRotaval, destroyRotaval, loadRotaval, saveRotaval, evaluateRotaval, runRotavalPanel});
}
