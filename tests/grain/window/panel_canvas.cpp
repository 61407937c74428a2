#include "tests/grain/window/panel_canvas.h"

#include "grain/controls/panel_dispatch.h"
#include "grain/window/panel_colour_set.h"
#include "grain/window/panel_font.h"
#include "grain/window/window_slots_attach.h"

namespace window_testing {

PanelCanvas::PanelCanvas(PluginPanel* panel) : panel_(panel) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = panel->width;
    info.bmiHeader.biHeight = -static_cast<LONG>(panel->height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    context_ = CreateCompatibleDC(nullptr);
    previousBitmap_ = SelectObject(context_, bitmap_);
    panel->windowContext = context_;
    panel->colours = createPanelColourSet();
    panel->font = createPanelFont();
    attachWindowSlots(panel);
    fill(RGB(255, 0, 255));
}

PanelCanvas::~PanelCanvas() {
    // The panel's end of an opening: its controls and elements closed first,
    // while the context still exists, then the drawing objects.
    for (PanelControl* node = panelHeader(panel_)->next; node; node = node->next)
        if (node->owned && node->operations.close) node->operations.close(node);
    PanelControl* head = panelHeader(panel_);
    if (head->operations.close) head->operations.close(head);
    SelectObject(context_, GetStockObject(BLACK_PEN));
    SelectObject(context_, GetStockObject(BLACK_BRUSH));
    SelectObject(context_, GetStockObject(SYSTEM_FONT));
    deletePanelColourSet(panel_->colours);
    deletePanelFont(static_cast<HFONT>(panel_->font));
    SelectObject(context_, previousBitmap_);
    DeleteDC(context_);
    DeleteObject(bitmap_);
    panel_->windowContext = nullptr;
    panel_->colours = nullptr;
    panel_->font = nullptr;
}

void PanelCanvas::layOut() {
    PanelControl* node = panelHeader(panel_);
    while (node) {
        PanelControl* next = node->next;
        if (!node->laidOut) {
            node->laidOut = 1;
            if (node->operations.update) node->operations.update(node, kUpdateLayOut);
        }
        node = next;
    }
}

void PanelCanvas::paint() {
    panel_->paint.left = panel_->paint.top = 0;
    panel_->paint.right = panel_->width;
    panel_->paint.bottom = panel_->height;
    dispatchToControls(panel_, WM_PAINT, 0, 0);
}

int PanelCanvas::click(int x, int y) {
    auto second = static_cast<intptr_t>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    return dispatchToControls(panel_, WM_LBUTTONDOWN, MK_LBUTTON, second);
}

COLORREF PanelCanvas::pixel(int x, int y) const {
    GdiFlush();
    uint32_t value = bits_[y * panel_->width + x];
    return RGB((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

std::string PanelCanvas::row(int y, int x0, int x1) const {
    std::string text;
    for (int x = x0; x <= x1; ++x) {
        auto found = legend.find(pixel(x, y));
        text += found == legend.end() ? '?' : found->second;
    }
    return text;
}

std::vector<std::string> PanelCanvas::rows(int y0, int y1, int x0, int x1) const {
    std::vector<std::string> all;
    for (int y = y0; y <= y1; ++y) all.push_back(row(y, x0, x1));
    return all;
}

void PanelCanvas::fill(COLORREF colour) {
    GdiFlush();
    uint32_t value = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (size_t i = 0; i < size_t{panel_->width} * panel_->height; ++i) bits_[i] = value;
}

}  // namespace window_testing
