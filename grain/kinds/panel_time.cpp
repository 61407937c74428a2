/*
 * Walks the list behind the panel's header node and refreshes the numbers, skipping controls of
 * other kinds.
 */
#include "grain/kinds/panel_number.h"

void setPanelTime(PluginPanel* panel, double /*time*/) {
    PanelControl* head = panelHeader(panel);
    if (!head) return;
    for (PanelControl* node = head->next; node; node = node->next) {
        if (PanelNumber* number = asKind<PanelNumber>(node, kKindNumber)) number->currentValue = number->value;
    }
}
