// The picture of a panel as its window would show it.
#include "plughost/panel_toolkit/panel_picture.h"

#include <algorithm>

#include "plughost/panel_toolkit/bitmap_font.h"
#include "plughost/panel_toolkit/panel_layout.h"

namespace plughost {

namespace {

// Paints a panel into an image from back to front. renderPanel sizes the canvas to the panel plus
// a strip above and one below, draws the title bar, moves the origin down so that controls can be
// drawn at their own panel coordinates, then moves it back for the button bar. Each control goes
// through one switch that picks a drawing helper by kind, and the helpers share the box from the
// control's field(). Canvases run the module's draw callback on the way, so rendering also adds to
// the panel's record of drawn lines and texts.
constexpr int kButtonBarHeight = 26;
constexpr int kButtonWidth = 64;
constexpr int kTextPadding = 3;
constexpr int kCheckBoxSize = 10;

constexpr Rgb kBackground{192, 192, 192};
constexpr Rgb kTitleBar{52, 60, 92};
constexpr Rgb kTitleText{255, 255, 255};
constexpr Rgb kText{0, 0, 0};
constexpr Rgb kGhostText{132, 132, 132};
constexpr Rgb kFieldFill{236, 236, 232};
constexpr Rgb kBorder{88, 88, 88};
constexpr Rgb kGhostBorder{150, 150, 150};
constexpr Rgb kButtonFill{214, 214, 214};
constexpr Rgb kPressedFill{160, 168, 190};
constexpr Rgb kCanvasFill{248, 248, 244};

// Only the detail colour has its own shade; every other code a module draws with comes out as the
// black of plain text.
Rgb panelColour(int colour) { return colour == kPanelColourDetail ? kPictureDetail : kText; }

int centredTextTop(const Box& box) { return box.y + (box.height - kTextHeight) / 2; }

void centredText(Canvas& image, const Box& box, std::string_view text, Rgb colour) {
    image.text(box.x + (box.width - textWidth(text)) / 2, centredTextTop(box), text, colour);
}

void field(Canvas& image, const Box& box, std::string_view text, bool ghosted) {
    image.fill(box, kFieldFill);
    image.frame(box, ghosted ? kGhostBorder : kBorder);
    image.text(box.x + kTextPadding, centredTextTop(box), text, ghosted ? kGhostText : kText);
}

void button(Canvas& image, const Box& box, std::string_view label, bool pressed, bool ghosted) {
    image.fill(box, pressed ? kPressedFill : kButtonFill);
    image.frame(box, ghosted ? kGhostBorder : kBorder);
    centredText(image, box, label, ghosted ? kGhostText : kText);
}

void popupArrow(Canvas& image, const Box& box, Rgb colour) {
    // The rows narrow by one pixel at each end, 7, 5, 3 and 1 wide, which makes a triangle
    // pointing down, centred 8 pixels in from the right edge.
    int middle = box.x + box.width - 8, top = box.y + box.height / 2 - 2;
    for (int row = 0; row < 4; ++row) image.line(middle - 3 + row, top + row, middle + 3 - row, top + row, colour);
}

void checkBox(Canvas& image, const Box& box, bool checked, bool ghosted) {
    Box square{box.x, box.y + (box.height - kCheckBoxSize) / 2, kCheckBoxSize, kCheckBoxSize};
    image.fill(square, kFieldFill);
    image.frame(square, ghosted ? kGhostBorder : kBorder);
    // Two pixels are left free on each side, so a 10 pixel square holds a 6 pixel mark and its
    // frame stays visible.
    Box mark{square.x + 2, square.y + 2, kCheckBoxSize - 4, kCheckBoxSize - 4};
    if (checked) image.fill(mark, ghosted ? kGhostText : kText);
}

void slider(Canvas& image, const ToolkitControl& c, const Box& box) {
    // The number takes 32 of the 36 pixels reserved for it; the other 4 are the gap before the
    // track.
    Box number{box.x, box.y, kRangeNumberWidth - 4, box.height};
    field(image, number, c.shownValue(), c.ghosted);
    Box track{box.x + kRangeNumberWidth, box.y + box.height / 2 - 1, box.width - kRangeNumberWidth, 3};
    // A box no wider than the number's share shows the number alone, and the knob is never placed
    // on a track without width.
    if (track.width <= 0) return;
    image.fill(track, c.ghosted ? kGhostBorder : kBorder);
    // A module may set any int (a loaded 1e308 arrives as the largest):
    // counted in 64 bits, the knob keeps to the ends of its track.
    const long long span = std::max(1LL, static_cast<long long>(c.maximum) - c.minimum);
    // With a range of 0 to 100, a value of 50 and a track 101 wide, the knob sits 100 * 50 / 100 =
    // 50 pixels from the track's left end. The span is at least 1, so equal limits do not divide
    // by zero.
    const long long at = std::clamp(static_cast<long long>(c.integer) - c.minimum, 0LL, span);
    int knobX = track.x + static_cast<int>((track.width - 1) * at / span);
    image.fill({knobX - 1, box.y + 2, 3, box.height - 4}, c.ghosted ? kGhostText : kText);
}

void canvas(Canvas& image, ToolkitControl& c) {
    Box area = c.area();
    image.fill(area, kCanvasFill);
    // The frame lies one pixel outside the area, so it takes no room from what the module may draw
    // on.
    image.frame({area.x - 1, area.y - 1, area.width + 2, area.height + 2}, kBorder);
    // Runs the module's callback and returns only what this call drew. Lines are painted first and
    // texts after them, whatever order the module used, so texts stay readable on top.
    Drawing drawing = c.panel->drawCanvas(c);
    for (const DrawnLine& l : drawing.lines) image.line(l.x1, l.y1, l.x2, l.y2, panelColour(l.colour));
    for (const DrawnText& t : drawing.texts) image.text(t.x, t.y, t.text, panelColour(t.colour));
}

void textLines(Canvas& image, const ToolkitControl& c, const Box& box, Rgb colour) {
    for (int i = 0; i < c.textCount(); ++i) image.text(box.x, box.y + i * kTextLineHeight + 1, c.text(i), colour);
}

void label(Canvas& image, const ToolkitControl& c, Rgb colour) {
    if (c.labelWidth == 0) return;
    Box box = c.field();
    // Labels are right-aligned against their field. With x 8, a label width of 60 and a text 40
    // wide, the right edge is 8 + 60 - 4 = 64 and the text starts at 24.
    int right = c.x + c.labelWidth - kLabelGap;
    // A text control can span several lines, so its label lines up with the first one, using the
    // same 1 pixel offset as textLines, instead of the middle of the box.
    int top = c.kind == ControlKind::Text ? box.y + 1 : centredTextTop(box);
    image.text(right - textWidth(c.label), top, c.label, colour);
}

void control(Canvas& image, ToolkitControl& c) {
    Rgb ink = c.ghosted ? kGhostText : kText;
    label(image, c, ink);
    Box box = c.field();
    switch (c.kind) {
        case ControlKind::Number:
        case ControlKind::Item: field(image, box, c.shownValue(), c.ghosted); break;
        case ControlKind::Choice:
            field(image, box, c.shownValue(), c.ghosted);
            popupArrow(image, box, ink);
            break;
        case ControlKind::Boolean: checkBox(image, box, c.integer != 0, c.ghosted); break;
        case ControlKind::BooleanButton: button(image, box, c.label, c.integer != 0, c.ghosted); break;
        case ControlKind::Button: button(image, box, c.label, false, c.ghosted); break;
        case ControlKind::Range: slider(image, c, box); break;
        case ControlKind::Text: textLines(image, c, box, ink); break;
        case ControlKind::Canvas: canvas(image, c); break;
    }
}

void titleBar(Canvas& image, const ToolkitPanel& panel) {
    image.fill({0, 0, image.image().width, kPictureTitleHeight}, kTitleBar);
    image.text(kPanelMargin, (kPictureTitleHeight - kTextHeight) / 2, panel.title, kTitleText);
}

// OK, and Cancel when the panel offers it (or was never opened to say).
void buttonBar(Canvas& image, const ToolkitPanel& panel) {
    int top = image.image().height - kButtonBarHeight;
    image.line(0, top, image.image().width - 1, top, kBorder);
    bool cancel = panel.openFlags == 0 || (panel.openFlags & kOpenCancel);
    int count = cancel ? 2 : 1;
    // Centres the buttons as one group. In an image 300 wide, two buttons and their gap take 136,
    // so OK starts at 82 and Cancel at 154.
    int x = (image.image().width - count * kButtonWidth - (count - 1) * kPanelMargin) / 2;
    button(image, {x, top + 4, kButtonWidth, kRowHeight}, "OK", false, false);
    Box cancelBox{x + kButtonWidth + kPanelMargin, top + 4, kButtonWidth, kRowHeight};
    if (cancel) button(image, cancelBox, "Cancel", false, false);
}

}  // namespace

Image renderPanel(ToolkitPanel& panel) {
    Canvas image(panel.width(), kPictureTitleHeight + panel.height() + kButtonBarHeight, kBackground);
    titleBar(image, panel);
    // From here y 0 is the panel's top edge, just under the title bar. The origin must be reset
    // before buttonBar, which measures from the bottom of the whole image.
    image.setOrigin(0, kPictureTitleHeight);
    for (const auto& c : panel.controls) control(image, *c);
    image.setOrigin(0, 0);
    buttonBar(image, panel);
    return image.image();
}

}  // namespace plughost
