// The logical palette a panel window realizes on palette displays: the first
// 17 colours the display shows, the panel's own colours, a 4-level colour cube.
#pragma once

#include <windows.h>

#include <array>

inline constexpr size_t kPanelPaletteSize = 96;
using PanelPaletteEntries = std::array<PALETTEENTRY, kPanelPaletteSize>;

// The palette's entries; the first 17 are the colours `display` (the host
// main window's device context) shows for system palette indices 0 to 16.
PanelPaletteEntries panelPaletteEntries(HDC display);

// The palette made of those entries, or null when the platform cannot make it.
HPALETTE createPanelPalette(HDC display);
