// Any lines, of any length, as trailmate's saved form; the instance must
// load, show its panel, evaluate and save without harm.
#include "fuzz/tracking_scene.h"
#include "motion/trailmate/trailmate_instance.h"
#include "motion/trailmate/trailmate_panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzTrackingLoader<TrailmateInstance>(
        data, size,
        {createTrailmate, destroyTrailmate, loadTrailmate, saveTrailmate, evaluateTrailmate, runTrailmatePanel});
}
