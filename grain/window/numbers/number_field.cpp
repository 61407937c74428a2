/*
 * Moves text between a number's edit window and its value, doing nothing while there is no window.
 */
#include "grain/window/numbers/number_field.h"

#include <windows.h>

#include "grain/kinds/number_entry.h"

void commitFieldText(PanelNumber& number) {
    HWND field = static_cast<HWND>(number.editing.fieldWindow);
    if (!field) return;
    char text[kTypedTextLength + 1] = {};
    GetWindowTextA(field, text, sizeof text);
    number.value = typedValue(number, text);
}

void commitEditedFieldText(PanelNumber& number) {
    HWND field = static_cast<HWND>(number.editing.fieldWindow);
    // Showing a value through SetWindowTextA clears the edit control's modified flag, so a set
    // flag means typing since the last refreshFieldText.
    if (field && SendMessageA(field, EM_GETMODIFY, 0, 0)) commitFieldText(number);
}

void refreshFieldText(PanelNumber& number) {
    HWND field = static_cast<HWND>(number.editing.fieldWindow);
    if (!field) return;
    SetWindowTextA(field, numberValueText(number).text);
    InvalidateRect(field, nullptr, TRUE);
}
