// A panel drawn into memory instead of a window: a device context over a
// top-down 32-bit bitmap of the panel's size, with the panel's colour set and
// font, and the first paint's lay-out pass. Pixels are read back as rows of
// legend characters.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "grain/controls/plugin_panel.h"

namespace window_testing {

class PanelCanvas {
public:
    explicit PanelCanvas(PluginPanel* panel);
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

    COLORREF pixel(int x, int y) const;
    // Pixels x0 to x1 inclusive of row y, each as its legend character, '?'
    // for a colour not in the legend.
    std::string row(int y, int x0, int x1) const;
    std::vector<std::string> rows(int y0, int y1, int x0, int x1) const;
    void fill(COLORREF colour);

    std::map<COLORREF, char> legend;

private:
    PluginPanel* panel_;
    HDC context_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
};

inline COLORREF rgb(int r, int g, int b) { return RGB(r, g, b); }

}  // namespace window_testing
