// What typing and dragging do to a number's value, apart from its windows.
#pragma once

#include <cstddef>

#include "grain/kinds/panel_number.h"

// A ghosted number, or one animated other than FIXED, shows its value dimmed
// and takes no typing, dragging or focus.
inline bool numberReadOnly(const PanelNumber& number) {
    return number.common.ghosted != 0 || number.animationMode != kAnimateFixed;
}

// The field's text is read up to this many characters.
inline constexpr size_t kTypedTextLength = 63;

// The value typed text commits: its longest valid leading decimal number
// (leading blanks skipped; none reads as 0), read from at most 63
// characters; a hundredth of it for a percent number; held within the entry
// bounds that are switched on; rounded as floor(x + 0.5) for a whole
// number. A number beyond the double range reads as the largest finite one
// of its sign. Null text reads as empty.
double typedValue(const PanelNumber& number, const char* text);

// A committed value calls the change callback only when it moved this far.
inline constexpr double kCommitChange = 0.0001;
bool committedValueChanged(double before, double after);

// Where the cursor is held while a drag runs, and the screen columns beyond
// which it is brought back there.
inline constexpr int kDragCentreX = 320;
inline constexpr int kDragRightLimitX = 520;
inline constexpr int kDragLeftLimitX = 120;
inline bool dragCursorStrayed(int x) { return x > kDragRightLimitX || x < kDragLeftLimitX; }

// One step of a drag: the value moves by the drag step for each pixel and is
// held within the drag bounds that are switched on. True when it moved by
// more than 0.00001, so that the field must show it again.
inline constexpr double kDragRefresh = 0.00001;
bool dragNumber(PanelNumber& number, int pixels);
