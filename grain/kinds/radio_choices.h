// A radio's choices as the buttons that show them: how many take effect,
// how each button is set up, and what a click on one does.
#pragma once

#include <cstddef>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_radio.h"

// At most 23 choices take effect. The selection is kept as it is: one
// beyond the shown choices (a loaded apply mode without a choice line, such
// as degrain) lights no choice and lasts until a choice is clicked.
void limitRadioChoices(PanelRadio& radio);

// The name of choice i's button: "%s_label_%d" with the radio's name.
void choiceButtonName(char* out, size_t size, const PanelRadio& radio, int i);

// Sets up button to show choice i of the radio: an auxiliary, laid-out check
// box face that does not toggle, at the choice's row, with the choice's
// label, amber and checked (state 3, the selected colour) when selected,
// ghosted with the radio or the choice, reporting clicks to chooseClicked.
void configureChoiceButton(PanelButton& button, PanelRadio& radio, int i);

// The click callback of every choice button: a click on another choice than
// the selected one moves the selection there, erases both buttons' labels
// and lays out and redraws both buttons (flags 30) and calls the radio's
// change callback once; returns 1.
// A click on the selected choice returns 0 and changes nothing.
int chooseClicked(ControlCommon* button);
