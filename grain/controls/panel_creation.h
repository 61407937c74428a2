// Making a panel record, before any control can be added to it.
#pragma once

#include <cstdint>

#include "grain/controls/plugin_panel.h"

// Default sizes and captions of a new panel's standard elements.
inline constexpr int32_t kDefaultContinueWidth = 100;
inline constexpr int32_t kDefaultCancelWidth = 55;
inline constexpr PanelArea kDefaultAboutArea{2, 2, 50, 20};

// A panel with one centred Continue button: title and plug-in name are the
// title, display name "?", version 1.0, every standard element enabled,
// not laid out and with no window. Null when memory is exhausted.
PluginPanel* CreatePanel(const char* title, void* instance, uint16_t width, uint16_t height);

// The same with the two-button layout (Continue, Cancel, Load and Save).
PluginPanel* CreateTwoButtonPanel(const char* title, void* instance, uint16_t width, uint16_t height);
