// LW_Rotaval's panel: the switches, the cycle's frames, the controller with
// its channel and range, the end behaviour. The controls carry no callbacks;
// the instance changes only when the user confirms.
#pragma once

#include "host/panel_services.h"
#include "motion/rotaval/rotaval_instance.h"

struct RotavalPanel {
    PanelID panel;
    PanelControl* enable;
    PanelControl* channels[kChannelCount];  // the item's channels that follow the cycle
    PanelControl* cycleFrom;
    PanelControl* cycleTo;
    PanelControl* controller;
    PanelControl* controllerChannel;
    PanelControl* rangeFrom;
    PanelControl* rangeTo;
    PanelControl* endBehaviour;
    PanelControl* world;
    // The controller channel the panel opened with: it alone says whether the
    // range fields are in degrees.
    int openedChannel;
};

// The interface activation's panel: 0 after it was shown (or after a control
// could not be made), 2 when a service or the panel cannot be had.
int runRotavalPanel(GlobalFunc global, RotavalInstance* instance);
int activateRotavalInterface(int version, GlobalFunc global, void* instance, void* serverData);

// Creates every control in order and places it; false when one cannot be created.
bool createRotavalControls(PanelServices* services, GlobalFunc global, RotavalPanel& panel);

// The instance's values into the controls, and back when the panel is confirmed.
void showRotavalValues(RotavalPanel& panel, const RotavalInstance& instance);
void writeRotavalValues(const RotavalPanel& panel, RotavalInstance& instance);
