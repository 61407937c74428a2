// Any bytes as a `--settings` file of plughost, handed over as the tool
// does: for a motion modifier split into lines (the first byte picks which
// modifier), for the grain filter read whole (in the panel's form or as
// text lines) and given in byte mode.
#include <cstdint>
#include <string>

#include "fuzz/block_check.h"
#include "fuzz/tracking_scene.h"
#include "motion/pendulon/pendulon_instance.h"
#include "motion/pendulon/pendulon_panel.h"
#include "motion/rotaval/rotaval_instance.h"
#include "motion/rotaval/rotaval_panel.h"
#include "motion/trailmate/trailmate_instance.h"
#include "motion/trailmate/trailmate_panel.h"
#include "plughost/services/memory_states.h"
#include "plughost/tool/settings_forms.h"

namespace {

// Pendulon follows no other item, and evaluates without changing itself.
void evaluatePendulonAsTracked(PendulonInstance& instance, const ItemMotion& motion) {
    evaluatePendulon(instance, motion);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t module = data[0] % 4;
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (module == 3) {
        // Either form of the filter's settings files, as the tool reads them.
        std::string block, note, error;
        if (!settingsFileBlock(file, block, note, error)) return 0;
        plughost::MemoryLoadState whole(plughost::MemoryLoadState::Bytes{block});
        block_fuzz::loadAndCheck(whole.state());
        return 0;
    }
    plughost::MemoryLoadState lines(plughost::textLines(file));
    const LoadState& state = *lines.state();
    if (module == 0)
        return fuzzTrackingLoad<PendulonInstance>(state, {createPendulon, destroyPendulon, loadPendulon, savePendulon,
                                                          evaluatePendulonAsTracked, runPendulonPanel});
    if (module == 1)
        return fuzzTrackingLoad<RotavalInstance>(
            state, {createRotaval, destroyRotaval, loadRotaval, saveRotaval, evaluateRotaval, runRotavalPanel});
    return fuzzTrackingLoad<TrailmateInstance>(
        state, {createTrailmate, destroyTrailmate, loadTrailmate, saveTrailmate, evaluateTrailmate, runTrailmatePanel});
}
