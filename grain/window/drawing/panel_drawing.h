// The pixel-exact drawing primitives every panel element is drawn with. They
// make nothing: they select the colour set's pens and brushes and the panel
// font into the device context and draw lines, pixels, fills and text.
// Coordinates are window pixels; a line leaves out its end point.
#pragma once

#include <windows.h>

#include <cstdint>

#include "grain/controls/panel_colour.h"
#include "grain/window/drawing/panel_colour_set.h"

struct PluginPanel;

// Where and with what a primitive draws.
struct PanelDrawing {
    HDC dc;
    const PanelColourSet* colours;
    HFONT font;  // the panel font
};

// The panel's window device context, colour set and font.
PanelDrawing panelDrawing(const PluginPanel& panel);

// Button-face state bits.
enum ButtonFaceState : uint8_t {
    kFaceHighlighted = 1,
    kFaceChecked = 2,
    kFaceGhosted = 4,
};

// A bevelled face with corners cut by 3 pixels, the caption centred in it
// (none or empty: no caption) and a check mark when checked.
void drawButtonFace(const PanelDrawing& d, uint16_t x, uint16_t y, uint16_t w, uint16_t h, const char* caption,
                    uint8_t state);

// A tick two pixels thick around (cx, cy), with the pen already selected.
void drawCheckMark(HDC dc, int cx, int cy);

// An engraved groove five pixels high from x0 to x1 with row y in its middle.
void drawGroove(const PanelDrawing& d, uint16_t x0, uint16_t x1, uint16_t y);

// Bevel-frame styles: 2 x ghosted + sunken; any other value draws raised.
enum BevelStyle : uint8_t {
    kBevelRaised = 0,
    kBevelSunken = 1,
    kBevelRaisedGhosted = 2,
    kBevelSunkenGhosted = 3,
};

// A frame two pixels wide inside (left, top)-(right, bottom), right and
// bottom exclusive, with square or rounded corners.
void drawBevelFrame(const PanelDrawing& d, int left, int top, int right, int bottom, uint8_t style, uint8_t rounded);

// Shadow-text modes.
enum ShadowTextMode : uint8_t {
    kTextPlain = 0,
    kTextDropShadow = 1,
    kTextRaised = 2,
};

// length bytes of text at (x, y) in font, on a transparent background;
// ghosted text is engraved whatever the mode and colours.
void drawShadowText(const PanelDrawing& d, HFONT font, int x, int y, const char* text, int length, uint8_t mode,
                    PanelColour textColour, PanelColour shadowColour, bool ghosted);
