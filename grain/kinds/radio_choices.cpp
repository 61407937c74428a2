/*
 * Turns a radio's choices into configured buttons and moves the selection when one is clicked.
 * Each button carries its radio in userPointer and its index in userValue; chooseClicked reads
 * both back to reach the radio and, through its slots, the button selected before.
 */
#include "grain/kinds/radio_choices.h"

#include <cstdio>

#include "common/text_field.h"
#include "grain/controls/control_list.h"

namespace {

PanelColour lowBytes(const WideColour& colour) {
    return PanelColour{static_cast<uint8_t>(colour.red), static_cast<uint8_t>(colour.green),
                       static_cast<uint8_t>(colour.blue)};
}

void markChoice(PanelButton& button, const PanelRadio& radio, bool selected) {
    button.state = selected ? kButtonOn : 0;
    button.sideLabelColour = selected ? lowBytes(radio.selectedColour) : radio.unselectedColour;
}

PanelButton* buttonOf(ControlCommon* body) { return asKind<PanelButton>(headerOf(body), kKindButton); }

}  // namespace

// The cap is one below the 24 slots: a count of 40 becomes 23, while 23 or less is kept.
void limitRadioChoices(PanelRadio& radio) {
    if (radio.choiceCount > kRadioMostChoices) radio.choiceCount = kRadioMostChoices;
}

void choiceButtonName(char* out, size_t size, const PanelRadio& radio, int i) {
    std::snprintf(out, size, "%s_label_%d", headerOf(&radio.common)->name, i);
}

// The index is used on the label and ghost arrays unchecked, so it must lie in 0 to 23.
void configureChoiceButton(PanelButton& button, PanelRadio& radio, int i) {
    PanelControl* header = headerOf(&button.common);
    header->saved = 0;
    header->owned = 0;
    header->laidOut = 1;
    button.common.x = radio.common.x;
    // With the radio at y 100 and a spacing of 18, choice 2 sits at 136.
    button.common.y = radio.common.y + radio.rowSpacing * i;
    button.width = 22;
    button.caption[0] = '\0';
    copyTextField(button.sideLabelText, sizeof button.sideLabelText, radio.choiceLabels[i]);
    button.sideLabelShown = 1;
    button.labelClickable = 1;
    button.toggles = 0;
    markChoice(button, radio, i == radio.selection);
    button.common.ghosted = (radio.common.ghosted || radio.choiceGhosted[i]) ? 1 : 0;
    button.common.userPointer = &radio;
    button.common.userValue = i;
    button.common.onChange = chooseClicked;
}

int chooseClicked(ControlCommon* body) {
    PanelButton* clicked = buttonOf(body);
    if (!clicked) return 0;
    auto* radio = static_cast<PanelRadio*>(clicked->common.userPointer);
    int index = clicked->common.userValue;
    if (!radio || index == radio->selection) return 0;

    markChoice(*clicked, *radio, true);
    updateControl(&clicked->common, kUpdateChangedLook);
    // A loaded selection such as 40 has no slot, and a slot may be empty; either way there is no
    // earlier button to unmark.
    if (radio->selection < kRadioSlots) {
        if (PanelButton* previous = radio->choiceButtons[radio->selection]) {
            markChoice(*previous, *radio, false);
            updateControl(&previous->common, kUpdateChangedLook);
        }
    }
    // Stored after the old value has served to find the previous button, and before the callback,
    // which therefore reads the new selection.
    radio->selection = static_cast<uint16_t>(index);
    if (radio->common.onChange) radio->common.onChange(&radio->common);
    return 1;
}
