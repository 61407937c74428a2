/*
 * Shows one line of text in a font of its own, placed by an anchor and two alignments. Lay-out
 * makes the font, measures the text with it and stores the position, length and rectangle that
 * drawing then relies on, so lay-out has to come first. Both painting and the draw flag end in
 * drawText. Closing and every new lay-out give the old font back before it is forgotten.
 */
#include "grain/window/elements/panel_text.h"

#include <windows.h>

#include <cstring>

#include "common/text_field.h"
#include "grain/window/elements/decoration_slots.h"
#include "grain/window/drawing/panel_drawing.h"
#include "grain/window/drawing/panel_font.h"

namespace {

PanelText* textOf(PanelControl* control) { return asKind<PanelText>(control, kKindText); }

HDC contextOf(const PluginPanel* panel) { return static_cast<HDC>(panel->windowContext); }

// The panel font goes back into the window's context before the text's own
// font is deleted, so the context never holds a deleted font.
void deleteTextFont(PanelText* text, PluginPanel* panel) {
    if (!text->font) return;
    if (panel && panel->windowContext && panel->font) SelectObject(contextOf(panel), static_cast<HFONT>(panel->font));
    deletePanelFont(static_cast<HFONT>(text->font));
    text->font = nullptr;
}

// Clears the font handle without deleting the font, so deleteTextFont has to run first, as it does
// in closeText.
void resetText(PanelControl* control) {
    PanelText* text = textOf(control);
    if (!text) return;
    resetControlState(control);
    text->length = 0;
    text->textX = text->textY = 0;
    text->font = nullptr;
}

void closeText(PanelControl* control) {
    PanelText* text = textOf(control);
    if (!text) return;
    hideControl(control);
    deleteTextFont(text, owningPanel(control));
    resetText(control);
}

SIZE measure(HDC context, const PanelText& text) {
    SIZE size{};
    if (!context || !GetTextExtentPoint32A(context, text.text, text.length, &size)) {
        // Without a context, or when measuring fails, each character counts as 15 pixels: 10
        // characters become 150 x 15.
        size.cx = 15 * text.length;
        size.cy = 15;
    }
    return size;
}

// Starts from scratch each time: the old font is deleted and a new one made, so repeated lay-outs
// do not pile up fonts.
void layOutText(PanelText* text, PanelControl* control, PluginPanel* panel) {
    deleteTextFont(text, panel);
    // The count stops at the array's size, so a text that fills the array without a terminator is
    // not read past its end.
    text->length = static_cast<uint16_t>(strnlen(text->text, sizeof text->text));
    if (text->length == 0) {
        // An empty text gets no font and a rectangle of -1 on all sides; drawText later stops at
        // the zero length.
        control->left = control->top = control->right = control->bottom = -1;
    } else {
        text->font = createPanelFont();
        HDC context = contextOf(panel);
        // GetTextExtentPoint32A measures with the font selected in the context, so the selection
        // must come before measure.
        if (context && text->font) SelectObject(context, static_cast<HFONT>(text->font));
        SIZE size = measure(context, *text);
        TextPlacement placed = placeText(*text, size.cx, size.cy);
        text->textX = static_cast<uint16_t>(placed.x);
        text->textY = static_cast<uint16_t>(placed.y);
        control->left = placed.left;
        control->top = placed.top;
        control->right = placed.right;
        control->bottom = placed.bottom;
    }
    showOnce(control);
}

void drawText(PanelControl* control) {
    PanelText* text = textOf(control);
    PluginPanel* panel = owningPanel(control);
    if (!text || !panel || !control->laidOut || text->length == 0) return;
    drawShadowText(panelDrawing(*panel), static_cast<HFONT>(text->font), text->textX, text->textY, text->text,
                   text->length, text->shadowMode, text->textColour, text->shadowColour, text->common.ghosted != 0);
}

void updateText(PanelControl* control, unsigned flags) {
    PanelText* text = textOf(control);
    PluginPanel* panel = beginDecorationUpdate(control, text != nullptr, flags);
    if (!panel) return;
    // Lay-out goes before drawing because drawText uses the font, length and position it stores.
    if (flags & kUpdateLayOut) layOutText(text, control, panel);
    if (flags & kUpdateDraw) drawText(control);
}

int drawOnPaint(PanelControl* control) {
    if (paintReaches(control)) drawText(control);
    return 0;
}

constexpr ControlOperations textOperations() {
    ControlOperations operations = decorationOperations(drawOnPaint, updateText, closeText);
    // The reset slot is replaced so that a reset also clears the length, position and font handle.
    operations.reset = resetText;
    return operations;
}
constexpr ControlOperations kTextOperations = textOperations();

// An alignment other than centre or end counts as start. With anchor 100 and size 41, centre gives
// 80 and end gives 59.
int32_t anchored(int32_t anchor, int32_t size, uint8_t alignment) {
    if (alignment == kAlignCentre) return anchor - size / 2;
    if (alignment == kAlignEnd) return anchor - size;
    return anchor;
}

}  // namespace

TextPlacement placeText(const PanelText& text, int32_t width, int32_t height) {
    TextPlacement placed{};
    placed.x = anchored(text.common.x, width, text.horizontal);
    placed.y = anchored(text.common.y, height, text.vertical);
    // The extra pixel is added after the position is found, so a shadow widens the rectangle
    // without shifting the text. Width 41 centred on 100 covers 80 to 122, or 80 to 123 with a
    // shadow.
    if (text.common.ghosted || text.shadowMode != 0) {
        ++width;
        ++height;
    }
    placed.left = placed.x;
    placed.top = placed.y;
    placed.right = placed.x + width + 1;
    placed.bottom = placed.y + height + 1;
    return placed;
}

PanelText* createText(const char* name, int16_t x, int16_t y, PluginPanel* panel) {
    auto* text = createKindRecord<PanelText>(panel, name, x, y, kKindText, kTextOperations, false);
    if (!text) return nullptr;
    copyTextField(text->text, sizeof text->text, name);
    text->textColour = PanelColour{0, 0, 0};
    text->horizontal = kAlignCentre;
    text->vertical = kAlignStart;
    text->shadowMode = 0;
    text->shadowColour = PanelColour{214, 214, 214};
    text->length = 0;
    text->textX = text->textY = 0;
    text->font = nullptr;
    return text;
}
