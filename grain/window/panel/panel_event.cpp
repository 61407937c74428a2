// The panel record's own event slot.
#include "grain/window/elements/panel_ending.h"
#include "grain/window/panel/panel_window.h"

namespace {

constexpr WPARAM kBackquote = 0x60;

bool inAboutArea(const PluginPanel& panel, LPARAM lParam) {
    // The low and high words are sign-extended, so a position left of or above the window stays
    // negative: 0xFFFF reads as -1, not 65535.
    const int x = static_cast<int16_t>(LOWORD(lParam));
    const int y = static_cast<int16_t>(HIWORD(lParam));
    const PanelArea& area = panel.aboutArea;
    // Both edges count as inside: an area from 10 to 20 accepts x = 20 and turns down 21.
    return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

}  // namespace

int panelEvent(PanelControl* header) {
    PluginPanel* panel = asKind<PluginPanel>(header, kKindPanel);
    if (!panel) return 0;
    const PanelMessage& message = panel->message;
    switch (message.number) {
        case WM_CHAR:
            // The key ends the panel yet answers 0, unlike kPanelMsgContinue below, which answers
            // kEventHandled.
            if (message.wParam == kBackquote) PressContinue(panel);
            return 0;
        case WM_LBUTTONDOWN:
            if (!panel->common.ghosted && panel->aboutClick && inAboutArea(*panel, message.lParam))
                OpenAboutPanel(panel);
            return 0;
        case kPanelMsgContinue: PressContinue(panel); return kEventHandled;
        default: return 0;
    }
}
