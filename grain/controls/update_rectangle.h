// Which records a paint message concerns: those whose rectangle meets the
// update rectangle of the paint being dispatched.
#pragma once

#include "grain/controls/plugin_panel.h"

// Edges that only touch count as meeting, so a record drawn right beside
// the damaged area redraws its shared edge too.
inline bool meetsUpdateRectangle(const PluginPanel& panel, const PanelControl& control) {
    const PanelPaintRecord& paint = panel.paint;
    return paint.top <= control.bottom && control.top <= paint.bottom && paint.left <= control.right &&
           control.left <= paint.right;
}
