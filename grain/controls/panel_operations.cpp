/*
 * Tears down and re-initialises the panel's state; both functions ignore a header whose kind is
 * not kKindPanel. closePanel destroys the elements, while resetPanel only forgets them.
 */
#include "grain/controls/panel_operations.h"

#include "grain/controls/control_list.h"
#include "grain/controls/plugin_panel.h"

void closePanel(PanelControl* header) {
    PluginPanel* panel = asKind<PluginPanel>(header, kKindPanel);
    if (!panel) return;
    hideControl(header);
    // Must name every member of PanelElements: one left out would keep its pointer after the
    // close.
    ControlCommon** slots[] = {
        &panel->elements.continueButton, &panel->elements.cancelButton,    &panel->elements.frame,
        &panel->elements.topSeparator,   &panel->elements.bottomSeparator, &panel->elements.titleText,
        &panel->elements.titleImage,     &panel->elements.loadButton,      &panel->elements.saveButton,
    };
    for (ControlCommon** slot : slots) {
        destroyControl(*slot);
        *slot = nullptr;
    }
    resetControlState(header);
}

void resetPanel(PanelControl* header) {
    PluginPanel* panel = asKind<PluginPanel>(header, kKindPanel);
    if (!panel) return;
    resetControlState(header);
    // Drops the pointers without destroying what they point to, so a panel with elements needs
    // closePanel first.
    panel->elements = PanelElements{};
    panel->windowX = panel->windowY = 0;
    panel->nextChildId = 0;
    panel->running = 0;
    panel->firstPaintPending = 1;
    panel->window = nullptr;
    panel->previousActiveWindow = nullptr;
    panel->windowContext = nullptr;
    panel->font = nullptr;
    panel->paintContext = nullptr;
    panel->paint = PanelPaintRecord{};
    panel->backupInstance = nullptr;
}
