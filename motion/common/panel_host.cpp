#include "motion/common/panel_host.h"

bool acquirePanelHost(GlobalFunc global, PanelHost& host) {
    host = {};
    if (!global) return false;
    host.messages = static_cast<const InfoMessages*>(global("Info Messages", 0));
    if (!host.messages) return false;
    host.panels = static_cast<PanelServices*>(global("LWPanelServices", 0));
    if (host.panels) return true;
    reportPanelError(host, "Unable to activate global LWPanelServices", "     please add plugin lwpanels.p");
    return false;
}

void reportPanelError(const PanelHost& host, const char* line1, const char* line2) {
    if (host.messages && host.messages->error) host.messages->error(line1, line2);
}
