// The trailmate interface activation: the panel's life from creation to close.
#include "motion/common/module_frame.h"
#include "motion/common/panel_host.h"
#include "motion/common/panel_values.h"
#include "motion/trailmate/trailmate_panel.h"

namespace {

constexpr const char* kPanelTitle = "Trailmate - Animation Control Version 1.0";
constexpr int kOpenFlags = kOpenBlocking | kOpenCancel;

}  // namespace

int runTrailmatePanel(GlobalFunc global, TrailmateInstance* instance) {
    PanelHost host;
    if (!acquirePanelHost(global, host)) return kInterfaceUnavailable;
    if (!instance) return kInterfaceUnavailable;

    PanelServices& services = *host.panels;
    // The source popups keep pointers to the rows inside p as their user data, so p must stay in
    // place until the panel is destroyed.
    TrailmatePanel p{};
    p.panel = createPanel(host, kPanelTitle, "Duoooh!:", "Unable to create panel");
    if (!p.panel) return kInterfaceUnavailable;
    // A control that cannot be created still ends in an accepted activation, once the error is
    // reported and the panel destroyed.
    if (!createTrailmateControls(&services, global, p)) {
        reportPanelError(host, "drat!", "Can't add Control");
        services.destroy(p.panel);
        return kActivationAccepted;
    }
    showTrailmateValues(p, *instance);
    // Reads the first row's popup, so the controls must exist by now.
    shrinkPanelHeight(services, p.panel, 2 * controlInt(p.rows[0].source, kControlHeight));

    // The instance is written only when open returns non-zero; otherwise the edits vanish with the
    // panel.
    if (services.open(p.panel, kOpenFlags)) writeTrailmateValues(p, *instance);
    services.destroy(p.panel);
    return kActivationAccepted;
}

int activateTrailmateInterface(int, GlobalFunc global, void* instance, void*) {
    return runTrailmatePanel(global, static_cast<TrailmateInstance*>(instance));
}
