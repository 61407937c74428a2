/*
 * Gives a panel its drawing state without a window, then sends messages straight to its controls.
 * The constructor lends the panel a context, colours and a font; the destructor clears those three
 * fields, so the panel must outlive this object. Painting and clicks both go through
 * dispatchToControls.
 */
#include "tests/grain/window/panel_canvas.h"

#include "grain/controls/control_list.h"
#include "grain/controls/panel_dispatch.h"
#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/drawing/panel_font.h"
#include "grain/window/panel/window_slots_attach.h"

namespace window_testing {

PanelCanvas::PanelCanvas(PluginPanel* panel)
    : panel_(panel), canvas_(panel->width, panel->height, PanelColour{255, 0, 255}) {
    panel->windowContext = canvas_.dc();
    panel->colours = createPanelColourSet();
    panel->font = createPanelFont();
    attachWindowSlots(panel);
}

PanelCanvas::~PanelCanvas() {
    // The walk reads next after close returns, so close must leave the node itself allocated. The
    // header closes last.
    for (PanelControl* node = panelHeader(panel_)->next; node; node = node->next)
        if (node->owned && node->operations.close) node->operations.close(node);
    PanelControl* head = panelHeader(panel_);
    if (head->operations.close) head->operations.close(head);
    HDC dc = canvas_.dc();
    // GDI does not delete a pen, brush or font properly while a context has it selected, so stock
    // objects take their places first.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    deletePanelColourSet(panel_->colours);
    deletePanelFont(static_cast<HFONT>(panel_->font));
    panel_->windowContext = nullptr;
    panel_->colours = nullptr;
    panel_->font = nullptr;
}

void PanelCanvas::layOut() { layOutRecordsNotLaidOut(panel_); }

void PanelCanvas::paint() {
    panel_->paint.left = panel_->paint.top = 0;
    panel_->paint.right = panel_->width;
    panel_->paint.bottom = panel_->height;
    dispatchToControls(panel_, WM_PAINT, 0, 0);
}

int PanelCanvas::click(int x, int y) {
    // The point travels as two 16-bit halves: (260, 40) packs to 40 * 65536 + 260 = 2621700.
    auto second = static_cast<intptr_t>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    return dispatchToControls(panel_, WM_LBUTTONDOWN, MK_LBUTTON, second);
}

}  // namespace window_testing
