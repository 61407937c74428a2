/*
 * Walks the panel's list once for events and, when something changed, again for change passes.
 */
#include "grain/controls/panel_dispatch.h"

int dispatchToControls(PluginPanel* panel, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    PanelControl* head = panelHeader(panel);
    if (!head) return 0;
    panel->message = PanelMessage{message, wParam, lParam};
    int results = 0;
    for (PanelControl* node = head; node; node = node->next) {
        if (!node->operations.event) continue;
        int result = node->operations.event(node);
        results |= result;
        // A result with both bits ends this pass but still starts the second, which also reaches
        // records skipped here.
        if (result & kEventHandled) break;
    }
    if ((results & kEventChanged) || message == kPanelMsgChanged) {
        for (PanelControl* node = head; node; node = node->next) {
            if (node->operations.changePass) node->operations.changePass(node);
        }
    }
    return results;
}
