/*
 * Casts a panel's stored handles to platform types for the drawing primitives.
 */
#include "grain/window/drawing/panel_drawing.h"

#include "grain/controls/plugin_panel.h"

PanelDrawing panelDrawing(const PluginPanel& panel) {
    return PanelDrawing{static_cast<HDC>(panel.windowContext), panel.colours, static_cast<HFONT>(panel.font)};
}
