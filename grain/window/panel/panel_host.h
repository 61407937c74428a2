// What the panel window asks of the host through the panel's host link:
// "Host Display Info", looked up afresh at every opening and closing, and
// the messages the user must see.
#pragma once

#include "grain/controls/plugin_panel.h"
#include "host/services.h"

// The display record, or null when the host offers none (or there is no link).
const HostDisplayInfo* lookUpHostDisplay(const PluginPanel& panel);

// The host's error and information messages; nothing without a link or service.
void showPanelError(const PluginPanel& panel, const char* line1, const char* line2);
void showPanelInfo(const PluginPanel& panel, const char* line1, const char* line2);
