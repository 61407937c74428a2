// The text of a number's edit field: what it commits and what it shows.
#pragma once

#include "grain/kinds/panel_number.h"

// Reads the field's text (up to 63 characters) and stores the value it
// commits; nothing without a field window. The current value is left alone.
void commitFieldText(PanelNumber& number);

// commitFieldText only when the user changed the text since it last showed
// the value: the shown text is rounded, and cut to 30 characters, so taking
// it back would change a value no one edited.
void commitEditedFieldText(PanelNumber& number);

// The field shows the value text again and repaints.
void refreshFieldText(PanelNumber& number);
