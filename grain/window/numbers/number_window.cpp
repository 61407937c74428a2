/*
 * Gives a number its presence in the panel window: an edit field, an optional drag button and an
 * optional label. updateNumber erases, lays out and draws according to its flags, and lay-out
 * creates the child windows on first use and only moves them afterwards. numberEvent answers the
 * messages the panel receives about those children and matches them by identifier or window
 * handle. A value committed from the field goes through fieldCommand, which reports a change to
 * the number's onChange. closeNumber takes the pieces apart again and resets the control last.
 */
#include "grain/window/numbers/number_window.h"

#include <windows.h>

#include <cstdio>

#include "common/text_field.h"
#include "grain/controls/control_list.h"
#include "grain/controls/update_rectangle.h"
#include "grain/kinds/number_entry.h"
#include "grain/window/drawing/background_paint.h"
#include "grain/window/numbers/number_drawing.h"
#include "grain/window/numbers/number_field.h"
#include "grain/window/numbers/number_procedures.h"
#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/elements/panel_text.h"

namespace {

constexpr int kDragButtonWidth = 20;
constexpr int kDragButtonHeight = 17;
constexpr uint16_t kCommitCode = 0x0400;  // high half of the commit message's lParam

// Deliberately absurd: an owner-drawn button never shows its text.
constexpr const char* kDragButtonText = "Congratulations, you have won a year's supply of free lumber!";

PanelNumber* numberOf(PanelControl* control) { return asKind<PanelNumber>(control, kKindNumber); }

HWND panelWindow(const PluginPanel& panel) { return static_cast<HWND>(panel.window); }

// The counter belongs to the panel, so its children draw from one sequence. A number taken for a
// window that then fails to be created is not given back.
uint16_t takeChildId(PluginPanel& panel) { return panel.nextChildId++; }

// A child window of the panel with the number's procedure installed over
// the one it was made with, which is kept for everything it passes on.
HWND createChild(PluginPanel& panel, PanelNumber& number, const char* className, const char* text, DWORD style, int x,
                 int y, int w, int h, uint16_t id, WNDPROC procedure, SavedProcedure& kept) {
    HWND parent = panelWindow(panel);
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    HWND child = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), instance, nullptr);
    if (!child) return nullptr;
    // The number is stored before the procedure is replaced, because the new procedure looks it up
    // on every message.
    SetWindowLongPtrA(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&number));
    kept = reinterpret_cast<SavedProcedure>(
        SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    return child;
}

// Moves a child window to the wanted place and size, without repainting,
// when it is elsewhere.
void keepChildAt(HWND child, HWND parent, int x, int y, int w, int h) {
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates, while x and y are relative to the panel.
    // Treating the rectangle as two points converts both corners in one call.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    if (r.left == x && r.top == y && r.right - r.left == w && r.bottom - r.top == h) return;
    SetWindowPos(child, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void layOutField(PluginPanel& panel, PanelNumber& number) {
    NumberEditing& e = number.editing;
    const int x = number.common.x;
    const int y = number.common.y;
    HWND field = static_cast<HWND>(e.fieldWindow);
    if (number.common.ghosted && field) {
        // A ghosted field must not keep the keyboard, so the focus goes to the panel window and
        // the selection is removed (a start of -1 deselects).
        if (GetFocus() == field) SetFocus(panelWindow(panel));
        PostMessageA(field, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    }
    e.fieldLeft = static_cast<uint16_t>(x);
    e.fieldTop = static_cast<uint16_t>(y);
    if (!field) {
        uint16_t id = takeChildId(panel);
        field = createChild(panel, number, "edit", "temp", ES_AUTOHSCROLL, x, y, number.fieldWidth, number.fieldHeight,
                            id, numberFieldProcedure, e.fieldProcedure);
        // The handle is stored even when null, so a failed creation is tried again at the next
        // lay-out. The identifier is recorded only for a window that exists.
        e.fieldWindow = field;
        if (field) e.fieldId = id;
        // Text beyond what the entry reads would only slow every keystroke.
        if (field) SendMessageA(field, EM_LIMITTEXT, kTypedTextLength, 0);
    } else {
        keepChildAt(field, panelWindow(panel), x, y, number.fieldWidth, number.fieldHeight);
    }
    // New and existing fields alike are set to the stored value at lay-out.
    if (field) SetWindowTextA(field, numberValueText(number).text);
}

// A drag the panel's closing cuts short still gives the cursor back.
void removeDragButton(NumberEditing& e) {
    // This must happen while the button still exists: once it is destroyed, no button release can
    // reach endDrag to bring the cursor back.
    if (e.dragging) releaseDragCursor(e);
    e.dragging = 0;
    if (e.dragButtonWindow) DestroyWindow(static_cast<HWND>(e.dragButtonWindow));
    e.dragButtonWindow = nullptr;
}

// Puts the button 2 pixels right of the frame, centred on its height, then stretches the control's
// rectangle to take it in. A frame of 98, 48, 162, 68 puts the button at 164, 49 and moves the
// right edge to 184; the bottom stays at 68, as the button ends at 66.
void layOutDragButton(PluginPanel& panel, PanelNumber& number, PanelControl* control) {
    NumberEditing& e = number.editing;
    // Hiding the button destroys its window, so showing it again goes through createChild with a
    // new identifier.
    if (!number.dragButtonShown) {
        removeDragButton(e);
        return;
    }
    const int left = control->right + 2;
    const int top = control->top + (control->bottom - control->top - kDragButtonHeight) / 2;
    e.dragButtonLeft = static_cast<uint16_t>(left);
    e.dragButtonTop = static_cast<uint16_t>(top);
    if (left + kDragButtonWidth > control->right) control->right = left + kDragButtonWidth;
    if (top + kDragButtonHeight > control->bottom) control->bottom = top + kDragButtonHeight;
    HWND button = static_cast<HWND>(e.dragButtonWindow);
    if (!button) {
        uint16_t id = takeChildId(panel);
        button = createChild(panel, number, "BUTTON", kDragButtonText, BS_OWNERDRAW, left, top, kDragButtonWidth,
                             kDragButtonHeight, id, numberDragProcedure, e.dragButtonProcedure);
        e.dragButtonWindow = button;
        if (button) e.dragButtonId = id;
        // A new button starts without a drag, so mouse moves over it are passed on until the left
        // button goes down.
        e.dragging = 0;
    } else {
        keepChildAt(button, panelWindow(panel), left, top, kDragButtonWidth, kDragButtonHeight);
    }
}

// Yields the label only if it really is a text control, so layOutLabel can use the text's own
// fields.
PanelText* labelOf(PanelNumber& number) { return asKind<PanelText>(headerOf(number.editing.label), kKindText); }

// The label right-aligned 5 pixels left of the frame, on its middle row.
void layOutLabel(PluginPanel& panel, PanelNumber& number, PanelControl* control) {
    NumberEditing& e = number.editing;
    // An emptied label text removes the label control; the pointer is cleared so that later
    // updates and closeNumber do not reach a destroyed control.
    if (number.label[0] == '\0') {
        destroyControl(e.label);
        e.label = nullptr;
        return;
    }
    PanelText* label = labelOf(number);
    if (!label) {
        char name[kControlNameSize];
        std::snprintf(name, sizeof name, "%s_label", control->name);
        // The position given here is provisional and is replaced below, as for a label that
        // already exists.
        label = createText(name, 3, 2, &panel);
        if (!label) return;
        e.label = &label->common;
    }
    PanelControl* labelHeader = headerOf(&label->common);
    labelHeader->saved = 0;
    // createText makes an owned control. The flag is cleared here, and the number destroys the
    // label itself, either when its text is emptied or in closeNumber.
    labelHeader->owned = 0;
    // drawText skips a control that is not marked as laid out, so the label is marked before it
    // gets its update.
    labelHeader->laidOut = 1;
    copyTextField(label->text, sizeof label->text, number.label);
    // With a frame of 98, 48, 162, 68 the anchor is at 93, 58. End alignment makes the text finish
    // there however long it is.
    label->common.x = control->left - 5;
    label->common.y = (control->top + control->bottom) / 2;
    label->horizontal = kAlignEnd;
    label->vertical = kAlignCentre;
    label->textColour = number.labelColour;
    label->common.ghosted = number.common.ghosted;
    // The text, position and alignments must be in place by now, since this lay-out measures the
    // text and fixes its rectangle.
    updateControl(&label->common, kUpdateLayOut);
}

void layOutNumber(PluginPanel& panel, PanelNumber& number, PanelControl* control) {
    NumberEditing& e = number.editing;
    // The brush is chosen at lay-out and handed out later by fieldColours, so a change of the
    // read-only state needs a new lay-out before the field's background follows.
    e.fieldBrush = numberReadOnly(number) ? panelBrush(panel.colours, brushOf({98, 98, 98}))
                                          : panelBrush(panel.colours, brushOf({76, 76, 76}));
    // The rectangle is set afresh from the field each time, because layOutDragButton widens it.
    // Starting from the widened one would move the button 22 pixels further right at every
    // lay-out. A 60 x 16 field at 100, 50 gives 98, 48, 162, 68.
    control->left = number.common.x - 2;
    control->top = number.common.y - 2;
    control->right = number.common.x + number.fieldWidth + 2;
    control->bottom = number.common.y + number.fieldHeight + 2;
    layOutField(panel, number);
    layOutDragButton(panel, number, control);
    // The label comes last, as it is placed by the rectangle the two steps before it have settled.
    layOutLabel(panel, number, control);
}

void drawNumber(PluginPanel& panel, const PanelNumber& number) {
    if (number.dragButtonShown && number.editing.dragButtonWindow) drawDragButton(panel, number);
    drawFieldFrame(panel, number);
}

void updateNumber(PanelControl* control, unsigned flags) {
    PanelNumber* number = numberOf(control);
    PluginPanel* panel = owningPanel(control);
    if (!number || !panel) return;
    // Erasing comes first because lay-out overwrites the rectangle; afterwards the old area would
    // no longer be known.
    if (flags & kUpdateErase) paintBackground(*panel, control->left, control->top, control->right, control->bottom);
    if (flags & kUpdateEraseAuxiliary) updateControl(number->editing.label, kUpdateErase | kUpdateEraseAuxiliary);
    // A number no longer laid out is closed here, after its area and label have been erased, and
    // the remaining flags are ignored.
    if (!control->laidOut) {
        control->operations.close(control);
        return;
    }
    if (flags & kUpdateLayOut) layOutNumber(*panel, *number, control);
    if (flags & kUpdateDrawAuxiliary) {
        updateControl(number->editing.label, kUpdateRedraw);
        // The edit field is a window of its own and repaints itself, so it is only marked as
        // needing paint.
        if (number->editing.fieldWindow) InvalidateRect(static_cast<HWND>(number->editing.fieldWindow), nullptr, TRUE);
    }
    if (flags & kUpdateDraw) drawNumber(*panel, *number);
}

// Owner-draw requests name the child by its identifier.
int ownerDraw(PluginPanel& panel, PanelNumber& number) {
    const NumberEditing& e = number.editing;
    const unsigned id = LOWORD(panel.message.wParam);
    // The identifier alone is not enough: the button must also exist and be shown, since
    // dragButtonId is not cleared when the window is removed.
    if (e.dragButtonWindow && number.dragButtonShown && id == e.dragButtonId) {
        // The background is painted under the button first, as its own procedure swallows
        // background erasing.
        paintBackground(panel, e.dragButtonLeft, e.dragButtonTop, e.dragButtonLeft + kDragButtonWidth,
                        e.dragButtonTop + kDragButtonHeight);
        drawDragButton(panel, number);
    } else if (e.fieldWindow && id == e.fieldId) {
        drawFieldFrame(panel, number);
    } else {
        return 0;
    }
    panel.result = 0;
    return kEventHandled;
}

// The commit message from the field (Tab or Enter), or one of the field's
// own notifications.
int fieldCommand(PluginPanel& panel, PanelNumber& number) {
    const NumberEditing& e = number.editing;
    if (!e.fieldWindow || LOWORD(panel.message.wParam) != e.fieldId) return 0;
    panel.result = 0;
    // The field's other commands are reported as handled, but do not touch the value.
    if (HIWORD(static_cast<uint32_t>(panel.message.lParam)) != kCommitCode) return kEventHandled;
    // Kept before the commit overwrites it, so that onChange and the changed flag follow only a
    // real difference.
    const double before = number.value;
    commitFieldText(number);
    // Runs even when the value is unchanged, so the field goes back to the usual form of the value
    // whatever was typed.
    refreshFieldText(number);
    if (!committedValueChanged(before, number.value)) return kEventHandled;
    if (number.common.onChange) number.common.onChange(&number.common);
    return kEventHandled | kEventChanged;
}

int fieldColours(PluginPanel& panel, PanelNumber& number) {
    // WM_CTLCOLOREDIT carries the edit window in lParam and its device context in wParam; requests
    // from other fields are left for their own numbers.
    if (!number.editing.fieldWindow || reinterpret_cast<HWND>(panel.message.lParam) != number.editing.fieldWindow)
        return 0;
    HDC dc = reinterpret_cast<HDC>(panel.message.wParam);
    SetTextColor(dc, paletteColour(fieldTextColour(number)));
    // A transparent background mode lets the brush returned below show behind the characters.
    SetBkMode(dc, TRANSPARENT);
    panel.result = reinterpret_cast<intptr_t>(number.editing.fieldBrush);
    return kEventHandled;
}

int numberEvent(PanelControl* control) {
    PanelNumber* number = numberOf(control);
    PluginPanel* panel = owningPanel(control);
    if (!number || !panel) return 0;
    switch (panel->message.number) {
        case WM_PAINT:
            // Painting returns 0 even after drawing, so the message is not claimed by this number.
            if (control->laidOut && meetsUpdateRectangle(*panel, *control)) drawNumber(*panel, *number);
            return 0;
        case WM_DRAWITEM: return ownerDraw(*panel, *number);
        case WM_COMMAND: return fieldCommand(*panel, *number);
        case WM_CTLCOLOREDIT: return fieldColours(*panel, *number);
        default: return 0;
    }
}

void focusNumber(PanelControl* control) {
    PanelNumber* number = numberOf(control);
    if (!number) return;
    HWND field = static_cast<HWND>(number->editing.fieldWindow);
    if (numberReadOnly(*number)) {
        // A read-only number takes no typing, so the focus is taken away from whichever window has
        // it.
        SetFocus(nullptr);
        return;
    }
    if (!field) return;
    SetFocus(field);
    // Selects the whole text (0 to -1), so the next character typed replaces it. Being posted, it
    // takes effect after the focus change has been handled.
    PostMessageA(field, EM_SETSEL, 0, -1);
}

// A value typed and not yet entered is kept when the window closes; one
// only shown stays as it was.
void closeNumber(PanelControl* control) {
    PanelNumber* number = numberOf(control);
    if (!number) return;
    NumberEditing& e = number->editing;
    // The typed text has to be read before the field window is destroyed below. A number never
    // laid out or read-only keeps its value untouched.
    if (control->laidOut && !numberReadOnly(*number)) commitEditedFieldText(*number);
    destroyControl(e.label);
    e.label = nullptr;
    removeDragButton(e);
    // Destroying the window still sends messages to numberFieldProcedure, which reads the number,
    // so the record has to outlive its windows.
    if (e.fieldWindow) DestroyWindow(static_cast<HWND>(e.fieldWindow));
    e.fieldWindow = nullptr;
    // Reset runs last, because the steps above still need the handles and the drag state.
    if (control->operations.reset) control->operations.reset(control);
}

}  // namespace

const WindowSlots kNumberWindowSlots{numberEvent, updateNumber, focusNumber, closeNumber};
