// The panel's solid pens and brushes, made once per opening of its window.
// Each is named by its colour: penOf({49, 49, 49}) is the index of the
// (49, 49, 49) pen, checked when the program is compiled.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "grain/controls/panel_colour.h"

inline constexpr std::array<PanelColour, 12> kPanelPenColours{{
    {0, 0, 0},
    {49, 49, 49},
    {79, 79, 79},
    {98, 98, 98},
    {110, 110, 110},
    {137, 137, 137},
    {148, 148, 148},
    {214, 214, 214},
    {148, 130, 115},
    {247, 227, 115},
    {115, 109, 104},
    {148, 142, 104},
}};

inline constexpr std::array<PanelColour, 7> kPanelBrushColours{{
    {98, 98, 98},
    {0, 0, 0},
    {76, 76, 76},
    {115, 115, 115},
    {148, 148, 148},
    {198, 178, 115},
    {132, 125, 104},
}};

struct PanelColourSet {
    std::array<HPEN, kPanelPenColours.size()> pens;
    std::array<HBRUSH, kPanelBrushColours.size()> brushes;
};

namespace panel_colour_detail {
// Not constexpr: naming a colour the set does not hold stops the compile.
void colourIsNotInTheSet();

template <size_t N>
consteval size_t indexOf(const std::array<PanelColour, N>& table, PanelColour colour) {
    for (size_t i = 0; i < N; ++i) {
        const PanelColour& c = table[i];
        if (c.red == colour.red && c.green == colour.green && c.blue == colour.blue) return i;
    }
    colourIsNotInTheSet();
    return N;
}
}  // namespace panel_colour_detail

consteval size_t penOf(PanelColour colour) { return panel_colour_detail::indexOf(kPanelPenColours, colour); }
consteval size_t brushOf(PanelColour colour) { return panel_colour_detail::indexOf(kPanelBrushColours, colour); }

// The colour in the platform's palette-relative form: on a palette display it
// maps onto the panel's palette, elsewhere it is the colour itself.
inline COLORREF paletteColour(PanelColour colour) { return PALETTERGB(colour.red, colour.green, colour.blue); }

// A new set; a pen or brush the platform cannot make is the stock black pen
// or black brush. Null when memory is exhausted.
PanelColourSet* createPanelColourSet();

// Deletes every pen and brush of the set (none may be selected into a device
// context) and frees it; accepts null.
void deletePanelColourSet(PanelColourSet* set);

// The pen or brush at an index from penOf or brushOf; the stock black one
// when there is no set.
HPEN panelPen(const PanelColourSet* set, size_t index);
HBRUSH panelBrush(const PanelColourSet* set, size_t index);
