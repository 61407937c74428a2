/*
 * Walks the panel's list and fills each record's window slots from a constant table chosen by the
 * record's kind.
 */
#include "grain/window/panel/window_slots_attach.h"

#include "grain/controls/window_slots.h"
#include "grain/window/elements/button_window.h"
#include "grain/window/numbers/number_window.h"
#include "grain/window/panel/panel_layout.h"
#include "grain/window/panel/panel_window.h"
#include "grain/window/elements/radio_window.h"

namespace {

const WindowSlots kPanelWindowSlots{panelEvent, updatePanel, nullptr, nullptr};

const WindowSlots* windowSlotsOf(uint8_t kind) {
    switch (kind) {
        case kKindPanel: return &kPanelWindowSlots;
        case kKindButton: return &kButtonWindowSlots;
        case kKindNumber: return &kNumberWindowSlots;
        case kKindRadio: return &kRadioWindowSlots;
        // A kind without a table here yields null, and the walk leaves that record's slots
        // untouched.
        default: return nullptr;
    }
}

}  // namespace

void attachWindowSlots(PluginPanel* panel) {
    // Starting at the header takes in the panel's own record.
    for (PanelControl* node = panelHeader(panel); node; node = node->next) {
        if (const WindowSlots* slots = windowSlotsOf(node->kind)) fillWindowSlots(node, *slots);
    }
}
