/*
 * Matches every record in a panel's list to a constant slot table by its kind byte and copies
 * nothing when no table matches.
 */
#include "grain/window/window_slots_attach.h"

#include "grain/controls/window_slots.h"
#include "grain/window/button_window.h"
#include "grain/window/number_window.h"
#include "grain/window/panel_layout.h"
#include "grain/window/panel_window.h"
#include "grain/window/radio_window.h"

namespace {

const WindowSlots kPanelWindowSlots{panelEvent, updatePanel, nullptr, nullptr};

const WindowSlots* windowSlotsOf(uint8_t kind) {
    switch (kind) {
        case kKindPanel: return &kPanelWindowSlots;
        case kKindButton: return &kButtonWindowSlots;
        case kKindNumber: return &kNumberWindowSlots;
        case kKindRadio: return &kRadioWindowSlots;
        // Null tells attachWindowSlots to skip the record.
        default: return nullptr;
    }
}

}  // namespace

void attachWindowSlots(PluginPanel* panel) {
    // The header comes first, so the panel record gets panelEvent and updatePanel before its
    // controls.
    for (PanelControl* node = panelHeader(panel); node; node = node->next) {
        if (const WindowSlots* slots = windowSlotsOf(node->kind)) fillWindowSlots(node, *slots);
    }
}
