// The stand-in toolkit's text: a fixed 5x8 bitmap font of printable ASCII
// and the degree sign, in cells of 6 by 10 pixels.
#pragma once

#include <cstdint>
#include <string_view>

namespace plughost {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 8;
inline constexpr int kCharAdvance = 6;  // a glyph and one blank column
inline constexpr int kTextHeight = 10;  // one line, as display metrics report it
inline constexpr int kGlyphTop = 1;     // rows above a glyph within its line

// Row `row` of the glyph for `byte`: bit 4 is the leftmost column.
uint8_t glyphRow(unsigned char byte, int row);

inline int textWidth(std::string_view text) { return static_cast<int>(text.size()) * kCharAdvance; }

}  // namespace plughost
