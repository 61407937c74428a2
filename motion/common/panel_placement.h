// Placing controls of the host's panel toolkit relative to each other.
// Null controls are ignored.
#pragma once

#include "host/panel_services.h"

// x = the other's x + its width, y = the other's y.
void placeRightOf(PanelControl* control, PanelControl* other);
// y = the other's y + its height; x stays.
void placeBelow(PanelControl* control, PanelControl* other);
void moveRight(PanelControl* control, int distance);
// Sets x so that the control's field begins at `edge` (x = edge - its label width); y stays.
void alignFieldAt(PanelControl* control, int edge);
// Where a control's field begins: its x + its label width.
int fieldEdge(PanelControl* control);
