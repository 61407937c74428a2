// The pendulon interface activation: the panel's life from creation to close.
#include "motion/common/module_frame.h"
#include "motion/common/panel_host.h"
#include "motion/common/panel_values.h"
#include "motion/pendulon/pendulon_panel.h"

namespace {

constexpr const char* kPanelTitle = "Harmonic Pendulon - Animation Control  Version 1.0";
constexpr const char* kApology = "I'm so sorry,";
constexpr int kOpenFlags = kOpenBlocking | kOpenCancel;

void takeTextHeight(const PanelServices& services) {
    const PanelDrawFunctions* draw = services.drawFunctions;
    const PanelDisplayMetrics* metrics = draw && draw->displayMetrics ? draw->displayMetrics() : nullptr;
    if (metrics) gPreviewTextHeight = metrics->textHeight;
}

// Closing confirmed writes Additive into the current channel's replace bit once more.
void confirmAdditive(const PendulonPanel& p) {
    PendulonInstance& instance = *p.instance;
    uint32_t bit = channelBit(instance.currentChannel);
    if (controlValue(p.additive)) instance.replaceMask &= ~bit;
    else instance.replaceMask |= bit;
}

}  // namespace

int runPendulonPanel(GlobalFunc global, PendulonInstance* instance) {
    PanelHost host;
    if (!acquirePanelHost(global, host)) return kInterfaceUnavailable;
    if (!instance) return kInterfaceUnavailable;
    // A scene without a usable frame rate leaves the instance's, which divides frames into times.
    sceneFramesPerSecond(global, instance->framesPerSecond);

    PanelServices& services = *host.panels;
    PendulonPanel p{};
    p.panel = createPanel(host, kPanelTitle, kApology, "I'm unable to create that panel");
    if (!p.panel) return kInterfaceUnavailable;
    p.draw = services.drawFunctions;
    p.instance = instance;
    p.clipboard = gChannelClipboard;
    takeTextHeight(services);
    writeChannelMarks(*instance);

    if (!createPendulonControls(&services, p)) {
        services.destroy(p.panel);
        reportPanelError(host, kApology, "I'm unable to create that control");
        return kInterfaceUnavailable;
    }
    // Every edit goes into the instance at once; a panel closed without
    // confirming puts back the instance it opened on.
    const PendulonInstance opened = *instance;
    startPendulonControls(p);
    shrinkPanelHeight(services, p.panel, controlInt(p.paste, kControlHeight));

    if (services.open(p.panel, kOpenFlags)) {
        confirmAdditive(p);
    } else {
        *instance = opened;
        writeChannelMarks(*instance);
    }
    gChannelClipboard = p.clipboard;
    services.destroy(p.panel);
    return kActivationAccepted;
}
