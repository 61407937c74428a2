// Any lines, of any length, as pendulon's saved form; the instance must load
// and evaluate without harm.
#include "fuzz/line_script.h"
#include "host/item_motion.h"
#include "motion/pendulon/pendulon_instance.h"

namespace {

int readScript(void* host, char* buf, int len) { return static_cast<FuzzLineScript*>(host)->read(buf, len); }
void getZero(int, double, double out[3]) { out[0] = out[1] = out[2] = 0.0; }
void setNothing(int, const double*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLineScript script(data, size);
    PendulonInstance* instance = createPendulon(1);
    if (!instance) return 0;
    LoadState state{kStateLines, &script, readScript};
    loadPendulon(*instance, &state);
    for (double t : {-1.0, 0.0, 0.5, 2.0, 10.0}) {
        ItemMotion motion{1, 0, t, getZero, setNothing};
        evaluatePendulon(*instance, motion);
    }
    destroyPendulon(instance);
    return 0;
}
