/*
 * Builds a logical palette from three runs of entries: colours the display reports for its first
 * indexes, the panel's own colours, then an even colour cube.
 */
#include "grain/window/drawing/panel_palette.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

// The panel's own colours, in the palette's order.
constexpr uint8_t kPanelColours[15][3] = {
    {98, 98, 98},    {198, 178, 115}, {148, 130, 115}, {49, 49, 49},    {247, 227, 115},
    {79, 79, 79},    {148, 148, 148}, {115, 115, 115}, {137, 137, 137}, {214, 214, 214},
    {115, 109, 104}, {132, 125, 104}, {148, 142, 104}, {110, 110, 110}, {76, 76, 76},
};
constexpr size_t kSystemColours = 17;
constexpr uint8_t kCubeLevels[4] = {0, 85, 170, 255};
// 17 + 15 + 64 = 96; the 64 is the cube's 4 x 4 x 4. Changing any run means changing
// kPanelPaletteSize too.
static_assert(kSystemColours + std::size(kPanelColours) + 64 == kPanelPaletteSize);

PALETTEENTRY entry(BYTE red, BYTE green, BYTE blue) { return PALETTEENTRY{red, green, blue, PC_NOCOLLAPSE}; }

// A logical palette record with room for every entry.
struct PanelLogPalette {
    // The members must keep LOGPALETTE's order and layout, because createPanelPalette casts this
    // record to it.
    WORD version;
    WORD count;
    PanelPaletteEntries entries;
};

}  // namespace

PanelPaletteEntries panelPaletteEntries(HDC display) {
    PanelPaletteEntries entries{};
    size_t n = 0;
    for (UINT index = 0; index < kSystemColours; ++index) {
        COLORREF shown = GetNearestColor(display, PALETTEINDEX(index));
        entries[n++] = entry(GetRValue(shown), GetGValue(shown), GetBValue(shown));
    }
    for (const auto& c : kPanelColours) entries[n++] = entry(c[0], c[1], c[2]);
    // Blue changes fastest: red 85, green 0, blue 170 lands at 32 + 16 + 0 + 2 = 50.
    for (uint8_t red : kCubeLevels)
        for (uint8_t green : kCubeLevels)
            for (uint8_t blue : kCubeLevels) entries[n++] = entry(red, green, blue);
    return entries;
}

HPALETTE createPanelPalette(HDC display) {
    // 0x300 is the version number the platform expects in a logical palette.
    PanelLogPalette palette{0x300, static_cast<WORD>(kPanelPaletteSize), panelPaletteEntries(display)};
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}
