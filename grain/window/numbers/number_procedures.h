// The window procedures a number installs on its two child windows; what
// they do not handle goes to the procedure the window was made with.
#pragma once

#include <windows.h>

#include "grain/kinds/panel_number.h"

// On the edit field: Tab and Enter commit and move on to the next number,
// the backquote key acts as Continue; a read-only field takes no typing.
LRESULT CALLBACK numberFieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// On the drag button: holding the left button and moving sideways changes
// the value, with the cursor hidden and held in the middle of the screen.
LRESULT CALLBACK numberDragProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Ends a drag's hold on the mouse: dragging cleared, the capture released,
// the cursor back where the drag began and shown again.
void releaseDragCursor(NumberEditing& editing);
