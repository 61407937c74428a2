/*
 * Gathers the message and panel services, then creates and adjusts a panel with them, reporting
 * failures to the user. createPanel and shrinkPanelHeight use the panel services unchecked, so
 * acquirePanelHost must have returned true first.
 */
#include "motion/common/panel_host.h"

#include <cmath>

bool acquirePanelHost(GlobalFunc global, PanelHost& host) {
    host = {};
    if (!global) return false;
    // Messages come first because a missing panel service is reported through them; without
    // messages the failure stays silent.
    host.messages = static_cast<const InfoMessages*>(global("Info Messages", 0));
    if (!host.messages) return false;
    host.panels = static_cast<PanelServices*>(global("LWPanelServices", 0));
    if (host.panels) return true;
    reportPanelError(host, "Unable to activate global LWPanelServices", "     please add plugin lwpanels.p");
    return false;
}

PanelID createPanel(const PanelHost& host, const char* title, const char* line1, const char* line2) {
    PanelID panel = host.panels->create(title, host.panels);
    if (!panel) reportPanelError(host, line1, line2);
    return panel;
}

void reportPanelError(const PanelHost& host, const char* line1, const char* line2) {
    if (host.messages && host.messages->error) host.messages->error(line1, line2);
}

bool sceneFramesPerSecond(GlobalFunc global, double& framesPerSecond) {
    const auto* scene = global ? static_cast<const SceneInfo*>(global("LW Scene Info", 0)) : nullptr;
    // Writing the test as a negated comparison also refuses NaN, which fails every comparison, and
    // isfinite refuses infinity. The caller's value is written only after all the checks pass.
    if (!scene || !(scene->framesPerSecond > 0.0) || !std::isfinite(scene->framesPerSecond)) return false;
    framesPerSecond = scene->framesPerSecond;
    return true;
}

void shrinkPanelHeight(const PanelServices& services, PanelID panel, int amount) {
    int height = 0;
    services.getAttribute(panel, kPanelHeight, &height);
    // The height is read, reduced and written back, so repeated calls add up: 300 shrunk twice by
    // 40 ends at 220.
    height -= amount;
    services.setAttribute(panel, kPanelHeight, &height);
}
