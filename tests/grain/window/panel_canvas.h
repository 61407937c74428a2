// A panel drawn into memory instead of a window: the panel's window device
// context is a drawing canvas of the panel's size, with the panel's colour
// set and font, and the first paint's lay-out pass.
#pragma once

#include "grain/controls/plugin_panel.h"
#include "tests/grain/window/drawing_canvas.h"

namespace window_testing {

class PanelCanvas {
public:
    explicit PanelCanvas(PluginPanel* panel);
    // Closes the controls and the panel, as the end of an opening does, while
    // the context still exists; then releases the drawing objects.
    ~PanelCanvas();
    PanelCanvas(const PanelCanvas&) = delete;
    PanelCanvas& operator=(const PanelCanvas&) = delete;

    // What the window's first non-client paint does: every record not yet
    // laid out is marked laid out and updated with flag 4, in list order.
    void layOut();
    // A paint message over the whole panel dispatched to the records.
    void paint();
    // A left-button press at a client point dispatched to the records; the
    // ORed event results.
    int click(int x, int y);

    // Pixels x0 to x1 of rows y0 to y1, inclusive, as legend characters.
    Picture rows(int y0, int y1, int x0, int x1) const {
        return canvas_.picture(x0, y0, x1 - x0 + 1, y1 - y0 + 1, legend);
    }

    Legend legend;

private:
    PluginPanel* panel_;
    DrawingCanvas canvas_;
};

}  // namespace window_testing
