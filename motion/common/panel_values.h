// Reading and setting control attributes of the host's panel toolkit through
// its value records. A null control reads as 0 and ignores what is set, so a
// panel that failed to build part of itself cannot fault here.
#pragma once

#include "host/panel_services.h"

int controlInt(PanelControl* control, int attribute);
int controlValue(PanelControl* control);      // an integer value
double controlNumber(PanelControl* control);  // a number field's value

void setControlInt(PanelControl* control, int attribute, int value);
void setControlValue(PanelControl* control, int value);
void setControlNumber(PanelControl* control, double value);
void setControlCallback(PanelControl* control, int attribute, PanelCallback callback);
void setControlData(PanelControl* control, void* data);

void drawControl(PanelControl* control, int mode);
