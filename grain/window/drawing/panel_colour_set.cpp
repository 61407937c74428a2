/*
 * Makes the panel's pens and brushes ahead of drawing and hands them out by index. A slot holds
 * either its own object or the stock black one, so painting gets a handle to select even if
 * creation failed.
 */
#include "grain/window/drawing/panel_colour_set.h"

#include "grain/tables/allocation.h"

namespace {

HPEN stockPen() { return static_cast<HPEN>(GetStockObject(BLACK_PEN)); }
HBRUSH stockBrush() { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }

}  // namespace

PanelColourSet* createPanelColourSet() {
    // No constructor runs on this memory; the two loops below fill every slot, so nothing depends
    // on what it held before.
    auto* set = static_cast<PanelColourSet*>(grainAllocate(sizeof(PanelColourSet)));
    if (!set) return nullptr;
    for (size_t i = 0; i < kPanelPenColours.size(); ++i) {
        HPEN pen = CreatePen(PS_SOLID, 1, paletteColour(kPanelPenColours[i]));
        set->pens[i] = pen ? pen : stockPen();
    }
    for (size_t i = 0; i < kPanelBrushColours.size(); ++i) {
        HBRUSH brush = CreateSolidBrush(paletteColour(kPanelBrushColours[i]));
        set->brushes[i] = brush ? brush : stockBrush();
    }
    return set;
}

void deletePanelColourSet(PanelColourSet* set) {
    if (!set) return;
    // Deleting a stock object is a harmless no-op for the platform.
    for (HPEN pen : set->pens) DeleteObject(pen);
    for (HBRUSH brush : set->brushes) DeleteObject(brush);
    grainRelease(set);
}

HPEN panelPen(const PanelColourSet* set, size_t index) {
    // An index past the end also gives the stock pen instead of reading beyond the array.
    return set && index < set->pens.size() ? set->pens[index] : stockPen();
}

HBRUSH panelBrush(const PanelColourSet* set, size_t index) {
    return set && index < set->brushes.size() ? set->brushes[index] : stockBrush();
}
