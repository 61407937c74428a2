// The stand-in toolkit's geometry, shared by placement and the picture.
#pragma once

namespace plughost {

inline constexpr int kPanelMargin = 8;        // around the controls
inline constexpr int kRowHeight = 18;         // a one-line control with its spacing
inline constexpr int kBoxInset = 2;           // spacing above and below a control's box
inline constexpr int kLabelGap = 4;           // between a label and its field
inline constexpr int kFieldGap = 16;          // from a field to the next control on its right
inline constexpr int kButtonPadding = 12;     // a button's width beyond its label
inline constexpr int kTextLineHeight = 12;    // one line of a text control
inline constexpr int kRangeNumberWidth = 36;  // a mini slider's number, left of its slider

}  // namespace plughost
