// Any lines as pendulon's saved form, then its panel opened on the stand-in
// toolkit: every channel chosen and its preview drawn, whatever was loaded.
#include "fuzz/line_script.h"
#include "motion/pendulon/pendulon_instance.h"
#include "motion/pendulon/pendulon_panel.h"
#include "plughost/host.h"

namespace {

int readScript(void* host, char* buf, int len) { return static_cast<FuzzLineScript*>(host)->read(buf, len); }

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
    LoadState state{kStateLines, &script, readScript};
    loadPendulon(*instance, &state);
    {
        plughost::Host host;
        host.panels.onOpen(showEveryChannel);
        runPendulonPanel(plughost::hostGlobalLookup, instance);
    }
    destroyPendulon(instance);
    return 0;
}
