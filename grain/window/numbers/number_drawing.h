// What a number draws itself in the panel window: the sunken frame round
// its field and the face of its drag button, through the panel's device
// context.
#pragma once

#include "grain/kinds/panel_number.h"

// The frame two pixels outside the field, sunken, engraved when ghosted.
void drawFieldFrame(PluginPanel& panel, const PanelNumber& number);

// The drag button's face, 20 x 17: dimmed when read-only, amber while
// dragging, with a small triangle pointing each way.
void drawDragButton(PluginPanel& panel, const PanelNumber& number);

// The text colour of the field: amber while dragging, light grey when
// editable, dark grey when read-only.
PanelColour fieldTextColour(const PanelNumber& number);
