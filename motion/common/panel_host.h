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

// A new panel with the title; when the toolkit cannot make one, the two lines
// are reported and the result is null.
PanelID createPanel(const PanelHost& host, const char* title, const char* line1, const char* line2);

// Both lines through the message service's error operation.
void reportPanelError(const PanelHost& host, const char* line1, const char* line2);

// The scene's frames per second from "LW Scene Info". False without the
// service or when its rate is not a positive number: panels divide frames by
// it, so they keep the rate they had.
bool sceneFramesPerSecond(GlobalFunc global, double& framesPerSecond);

// Makes the panel shorter by `amount`.
void shrinkPanelHeight(const PanelServices& services, PanelID panel, int amount);
