/*
 * Lays out a radio as a row of push buttons held in choiceButtons, and passes erasing and
 * redrawing on to them. Lay-out makes the missing buttons, sets up those in use and destroys the
 * ones beyond the current choice count.
 */
#include "grain/window/elements/radio_window.h"

#include "grain/controls/control_list.h"
#include "grain/kinds/radio_choices.h"
#include "grain/window/elements/button_window.h"
#include "grain/window/elements/decoration_slots.h"

namespace {

PanelRadio* radioOf(PanelControl* control) { return asKind<PanelRadio>(control, kKindRadio); }

void updateChoiceButtons(PanelRadio& radio, unsigned flags) {
    for (PanelButton* button : radio.choiceButtons) updateControl(commonOf(button), flags);
}

// A choice button made for the window: a push button with the button
// kind's window slots, set up by the radio.
PanelButton* createChoiceButton(PanelRadio& radio, int i, PluginPanel* panel) {
    char name[kControlNameSize];
    choiceButtonName(name, sizeof name, radio, i);
    PanelButton* button = createPushButton(name, 1, 2, panel);
    // The button is given its window slots here, before layOutRadio sends it its first update.
    if (button) fillWindowSlots(headerOf(&button->common), kButtonWindowSlots);
    return button;
}

void layOutRadio(PanelRadio& radio, PanelControl* control, PluginPanel* panel) {
    limitRadioChoices(radio);
    for (int i = 0; i < kRadioSlots; ++i) {
        PanelButton*& slot = radio.choiceButtons[i];
        // When the count drops from 3 to 2, slot 2 is destroyed and emptied, so a later rise makes
        // a fresh button.
        if (i >= radio.choiceCount) {
            destroyControl(commonOf(slot));
            slot = nullptr;
            continue;
        }
        if (!slot) slot = createChoiceButton(radio, i, panel);
        // A failed creation ends the lay-out before showOnce; the buttons already made stay in
        // their slots for the next attempt.
        if (!slot) return;
        configureChoiceButton(*slot, radio, i);
        updateControl(&slot->common, kUpdateLayOut);
    }
    showOnce(control);
}

void updateRadio(PanelControl* control, unsigned flags) {
    PanelRadio* radio = radioOf(control);
    PluginPanel* panel = owningPanel(control);
    if (!radio || !panel) return;
    // The buttons are erased before the laid-out check, because closing may follow at once.
    if (flags & kUpdateEraseAuxiliary) updateChoiceButtons(*radio, kUpdateErase | kUpdateEraseAuxiliary);
    if (!control->laidOut) {
        control->operations.close(control);
        return;
    }
    if (flags & kUpdateLayOut) layOutRadio(*radio, control, panel);
    if (flags & kUpdateDrawAuxiliary) updateChoiceButtons(*radio, kUpdateRedraw);
}

}  // namespace

const WindowSlots kRadioWindowSlots{nullptr, updateRadio, nullptr, nullptr};
