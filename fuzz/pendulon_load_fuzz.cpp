// Any lines, of any length, as pendulon's saved form; the instance must load,
// evaluate and show its panel without harm: on the stand-in toolkit every
// channel is chosen and its preview drawn, whatever was loaded.
#include "fuzz/line_script.h"
#include "host/item_motion.h"
#include "motion/pendulon/pendulon_instance.h"
#include "motion/pendulon/pendulon_panel.h"
#include "plughost/host/host.h"

namespace {

void getZero(int, double, double out[3]) { out[0] = out[1] = out[2] = 0.0; }
void setNothing(int, const double*) {}

void showEveryChannel(plughost::ToolkitPanel& panel) {
    plughost::ToolkitControl* channel = panel.find("Channel");
    plughost::ToolkitControl* canvas = panel.findType("CanvasControl");
    if (!channel || !canvas) return;
    for (int c = 0; c < kChannelCount; ++c) {
        channel->choose(c);
        panel.drawCanvas(*canvas);
    }
    panel.confirm();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLineScript script(data, size);
    PendulonInstance* instance = createPendulon(1);
    if (!instance) return 0;
    LoadState state = script.loadState();
    loadPendulon(*instance, &state);
    for (double t : {-1.0, 0.0, 0.5, 2.0, 10.0}) {
        ItemMotion motion{1, 0, t, getZero, setNothing};
        evaluatePendulon(*instance, motion);
    }
    {
        plughost::Host host;
        host.panels.onOpen(showEveryChannel);
        runPendulonPanel(plughost::hostGlobalLookup, instance);
    }
    destroyPendulon(instance);
    return 0;
}
