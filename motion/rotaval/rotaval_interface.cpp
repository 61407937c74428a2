// The rotaval interface activation: the panel's life from creation to close.
#include "motion/common/module_frame.h"
#include "motion/common/panel_host.h"
#include "motion/rotaval/rotaval_panel.h"

namespace {

constexpr const char* kPanelTitle = "Rotaval - Animation Control    Version 1.0";
constexpr const char* kComplaint = "Duoooh!:";
constexpr int kOpenFlags = kOpenBlocking | kOpenFrame | kOpenCancel;

// After a failed build: an instance that has no controller yet is told which
// name it could not find, through a fresh lookup of the message service.
int reportMissingController(GlobalFunc global, const RotavalInstance& instance) {
    // With an id set the controller is not what failed, so there is no name to report.
    if (instance.controller.id != 0) return kActivationAccepted;
    const auto* messages = static_cast<const InfoMessages*>(global("Info Messages", 0));
    if (!messages) return kInterfaceUnavailable;
    if (messages->info) messages->info("Rotaval: Can't find item", trackedName(instance.controller));
    return kActivationAccepted;
}

}  // namespace

int runRotavalPanel(GlobalFunc global, RotavalInstance* instance) {
    if (!global) return kInterfaceUnavailable;
    // Must precede showing the values: times are multiplied by this rate for the fields and
    // divided by it on the way back, so at 30 a cycleEnd of 1.0 shows as 30.
    sceneFramesPerSecond(global, gPanelFramesPerSecond);
    PanelHost host;
    if (!acquirePanelHost(global, host)) return kInterfaceUnavailable;
    if (!instance) return kInterfaceUnavailable;

    PanelServices& services = *host.panels;
    RotavalPanel p{};
    p.panel = createPanel(host, kPanelTitle, kComplaint, "Unable to create panel");
    if (!p.panel) return kInterfaceUnavailable;
    if (!createRotavalControls(&services, global, p)) {
        services.destroy(p.panel);
        reportPanelError(host, kComplaint, "Unable to create control");
        return reportMissingController(global, *instance);
    }
    TrackedItem& controller = instance->controller;
    // Id 0 means not resolved yet. The lookup runs before the values are shown so that the
    // controller control receives the found id, which stays in the instance even if the user
    // cancels.
    if (controller.id == 0) controller.id = findItemByName(global, trackedName(controller), kRotavalStyle.boneTextSize);

    showRotavalValues(p, *instance);
    // Writing back reads the controls, so it has to happen before the panel is destroyed; when
    // open returns false nothing is written.
    if (services.open(p.panel, kOpenFlags)) writeRotavalValues(p, *instance);
    services.destroy(p.panel);
    return kActivationAccepted;
}

// A null instance stays null through the cast and is refused in runRotavalPanel.
int activateRotavalInterface(int, GlobalFunc global, void* instance, void*) {
    return runRotavalPanel(global, static_cast<RotavalInstance*>(instance));
}
