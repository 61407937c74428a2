// The host services every motion panel needs before it can show itself.
#pragma once

#include "host/module_descriptor.h"
#include "host/panel_services.h"
#include "host/services.h"

struct PanelHost {
    const InfoMessages* messages;
    PanelServices* panels;
};

// Obtains "Info Messages", then "LWPanelServices"; without the panel services
// the user is told to add their plug-in. False when either is missing: the
// activation then returns kInterfaceUnavailable.
bool acquirePanelHost(GlobalFunc global, PanelHost& host);

// Both lines through the message service's error operation.
void reportPanelError(const PanelHost& host, const char* line1, const char* line2);
