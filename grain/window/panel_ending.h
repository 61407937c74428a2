// TEMPORARY until the modal loop lands: how Continue and Cancel end it.
#pragma once

#include "grain/controls/plugin_panel.h"

int PressContinue(PluginPanel* panel);
int PressCancel(PluginPanel* panel);
