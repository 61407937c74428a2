/*
 * Handles the messages of a number's edit field and drag button. Both procedures find the number
 * through the window's user data and hand what they do not treat to the saved procedure. The field
 * turns Tab and Enter into a commit message posted to the panel. The button runs a drag from
 * startDrag through dragStep to endDrag, with the dragging flag and cursor positions kept in
 * NumberEditing.
 */
#include "grain/window/numbers/number_procedures.h"

#include "grain/controls/focus_navigation.h"
#include "grain/kinds/number_entry.h"
#include "grain/window/numbers/number_drawing.h"
#include "grain/window/numbers/number_field.h"
#include "grain/window/elements/panel_ending.h"

namespace {

constexpr WPARAM kBackquote = 0x60;
constexpr WPARAM kTab = 9;
constexpr WPARAM kEnter = 13;
constexpr LPARAM kCommitMessage = 0x04000000;

PanelNumber* numberOfWindow(HWND window) {
    return reinterpret_cast<PanelNumber*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

PluginPanel* panelOf(PanelNumber& number) { return owningPanel(headerOf(&number.common)); }

HWND panelWindowOf(PanelNumber& number) {
    PluginPanel* panel = panelOf(number);
    return panel ? static_cast<HWND>(panel->window) : nullptr;
}

// The saved value goes through CallWindowProcA, as a procedure obtained from SetWindowLongPtrA may
// be a handle rather than a plain function address.
LRESULT passOn(SavedProcedure kept, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!kept) return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(reinterpret_cast<WNDPROC>(kept), window, message, wParam, lParam);
}

// What a read-only field still lets through: its text, its painting and
// selection, and what it needs to be moved, to lose the focus and to free
// itself when destroyed.
bool readOnlyFieldPasses(UINT message) {
    switch (message) {
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_NCPAINT:
        case WM_PRINTCLIENT:
        case EM_SETSEL:
        case EM_GETSEL:
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_MOVE:
        case WM_SIZE:
        case WM_NCCALCSIZE:
        case WM_KILLFOCUS:
        case WM_DESTROY:
        case WM_NCDESTROY: return true;
        default: return false;
    }
}

// Messages outside the list are answered with 0 and go no further, so typing has no effect; the
// backquote is still turned into a posted Continue message.
LRESULT readOnlyField(PanelNumber& number, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (readOnlyFieldPasses(message)) return passOn(number.editing.fieldProcedure, window, message, wParam, lParam);
    if (message == WM_CHAR && wParam == kBackquote) PostMessageA(panelWindowOf(number), kPanelMsgContinue, 0, 0);
    return 0;
}

}  // namespace

LRESULT CALLBACK numberFieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PanelNumber* number = numberOfWindow(window);
    if (!number) return DefWindowProcA(window, message, wParam, lParam);
    if (numberReadOnly(*number)) return readOnlyField(*number, window, message, wParam, lParam);
    if (message == WM_CHAR && (wParam == kTab || wParam == kEnter)) {
        // The commit is posted, so it is handled after this procedure has returned. Its lParam of
        // 0x04000000 has 0x0400 in the high half, the code fieldCommand looks for.
        PostMessageA(panelWindowOf(*number), WM_COMMAND, number->editing.fieldId, kCommitMessage);
        focusNext(&number->common, kFocusForward);
        // The character is not passed on, so the edit control never sees the Tab or Enter.
        return 0;
    }
    if (message == WM_CHAR && wParam == kBackquote) {
        if (PluginPanel* panel = panelOf(*number)) PressContinue(panel);
        return 0;
    }
    return passOn(number->editing.fieldProcedure, window, message, wParam, lParam);
}

namespace {

void startDrag(PanelNumber& number, HWND button) {
    NumberEditing& e = number.editing;
    POINT cursor{};
    GetCursorPos(&cursor);
    // The position is saved before the cursor moves; releaseDragCursor needs it to put the cursor
    // back.
    e.savedCursorX = cursor.x;
    e.savedCursorY = cursor.y;
    ShowCursor(FALSE);
    SetCursorPos(kDragCentreX, e.savedCursorY);
    e.lastCursorX = kDragCentreX;
    // The flag is set before the button and field are redrawn, since their colours depend on it.
    e.dragging = 1;
    SetCapture(button);
    if (PluginPanel* panel = panelOf(number)) drawDragButton(*panel, number);
    // Text typed but not yet entered is committed first, so the drag starts from that value rather
    // than the older one.
    commitEditedFieldText(number);
    refreshFieldText(number);
}

void dragStep(PanelNumber& number) {
    NumberEditing& e = number.editing;
    POINT cursor{};
    GetCursorPos(&cursor);
    // The step is the sideways distance since the previous move: from 500 to 507 gives 7, and back
    // to 504 gives -3.
    const int step = cursor.x - e.lastCursorX;
    e.lastCursorX = cursor.x;
    if (dragCursorStrayed(cursor.x)) {
        // The last position is set to the centre together with the cursor; otherwise the jump back
        // would count as a step in the opposite direction.
        e.lastCursorX = kDragCentreX;
        SetCursorPos(kDragCentreX, e.savedCursorY);
    }
    // When dragNumber reports false, neither the field nor its frame is redrawn.
    if (!dragNumber(number, step)) return;
    refreshFieldText(number);
    if (PluginPanel* panel = panelOf(number)) drawFieldFrame(*panel, number);
}

void endDrag(PanelNumber& number) {
    // Releasing comes first because it clears dragging, and the field and button must then repaint
    // in their normal colours.
    releaseDragCursor(number.editing);
    refreshFieldText(number);
    if (PluginPanel* panel = panelOf(number)) drawDragButton(*panel, number);
    PostMessageA(panelWindowOf(number), kPanelMsgChanged, 0, 0);
    if (number.common.onChange) number.common.onChange(&number.common);
}

}  // namespace

void releaseDragCursor(NumberEditing& e) {
    // Cleared before the cursor moves back, so the resulting mouse move is not taken for another
    // drag step.
    e.dragging = 0;
    ReleaseCapture();
    SetCursorPos(e.savedCursorX, e.savedCursorY);
    // ShowCursor keeps a count, so this call has to balance the one hide in startDrag.
    ShowCursor(TRUE);
}

LRESULT CALLBACK numberDragProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PanelNumber* number = numberOfWindow(window);
    if (!number) return DefWindowProcA(window, message, wParam, lParam);
    const SavedProcedure kept = number->editing.dragButtonProcedure;
    if (numberReadOnly(*number)) return passOn(kept, window, message, wParam, lParam);
    switch (message) {
        // Background and frame painting are swallowed; drawDragButton supplies the button's look.
        case WM_ERASEBKGND:
        case WM_NCPAINT: return 0;
        case WM_LBUTTONDOWN: startDrag(*number, window); return 0;
        case WM_MOUSEMOVE:
            // Moves and releases without a drag in progress go to the button's own procedure.
            if (!number->editing.dragging) break;
            dragStep(*number);
            return 0;
        case WM_LBUTTONUP:
            if (!number->editing.dragging) break;
            endDrag(*number);
            return 0;
        default: break;
    }
    return passOn(kept, window, message, wParam, lParam);
}
