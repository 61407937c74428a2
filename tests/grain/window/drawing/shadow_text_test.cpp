// Text primitives against the platform's own rendering of the same text: the
// shadow modes, the engraved ghosted look and the centred button caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/drawing/panel_drawing.h"
#include "tests/grain/window/drawing_canvas.h"

namespace {

// Differs from every colour the tests look for, so a pixel nothing was drawn on can be told from a
// drawn one.
constexpr PanelColour kBlank{1, 2, 3};
constexpr PanelColour kInk{255, 0, 255};
constexpr int kWidth = 60, kHeight = 24;

// Arial at the panel's size without smoothing, so every text pixel is in the
// text colour.
HFONT crispFont() {
    // Smoothed edges would be blends of text and ground, which no legend lists, and the pictures
    // would fill with '?'.
    return CreateFontA(15, 6, 0, 0, 600, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       NONANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
}

// Gives each test a fresh font and colour set, and builds the expected pictures from the
// platform's own text output, so no glyph shapes are written into the tests. The canvases are
// locals of the test bodies and are gone before TearDown deletes the font they may have used.
class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = crispFont();
        colours_ = createPanelColourSet();
    }
    void TearDown() override {
        deletePanelColourSet(colours_);
        DeleteObject(font_);
    }

    // Which pixels the platform inks for text at (x, y).
    std::vector<std::vector<bool>> inked(const char* text, int length, int x, int y) {
        DrawingCanvas canvas(kWidth, kHeight, kBlank);
        HGDIOBJ old = SelectObject(canvas.dc(), font_);
        SetBkMode(canvas.dc(), TRANSPARENT);
        SetTextColor(canvas.dc(), RGB(kInk.red, kInk.green, kInk.blue));
        TextOutA(canvas.dc(), x, y, text, length);
        // The font is shared with later canvases and deleted in TearDown, so it must not stay
        // selected in this one.
        SelectObject(canvas.dc(), old);
        // Indexed row first, as mask[y][x], like the rows of a Picture.
        std::vector<std::vector<bool>> mask(kHeight, std::vector<bool>(kWidth));
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px) mask[py][px] = sameColour(canvas.pixel(px, py), kInk);
        return mask;
    }

    HFONT font_ = nullptr;
    PanelColourSet* colours_ = nullptr;
};

// One pass of the text: how far it is moved right and down in pixels, and the character its pixels
// get in the picture.
struct Layer {
    int dx, dy;
    char colour;
};

// The picture of text drawn once per layer, in order, each in its colour.
Picture layered(const std::vector<std::vector<bool>>& mask, const std::vector<Layer>& layers) {
    // Later layers overwrite earlier ones, as later drawing does. With {1, 1, 'S'} then {0, 0,
    // 'T'}, a pixel reached by both ends as 'T'. Only the right and bottom edges are checked, so
    // the offsets must not be negative.
    Picture rows(kHeight, std::string(kWidth, '.'));
    for (const Layer& layer : layers)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (mask[y][x] && y + layer.dy < kHeight && x + layer.dx < kWidth)
                    rows[y + layer.dy][x + layer.dx] = layer.colour;
    return rows;
}

TEST_F(TextDrawing, ShadowModesAndTheEngravedGhost) {
    const char* text = "Ab";
    const auto mask = inked(text, 2, 4, 3);
    // With an empty mask every expected picture would be blank, and a function that draws nothing
    // would pass.
    ASSERT_TRUE(std::any_of(mask.begin(), mask.end(),
                            [](const auto& row) { return std::find(row.begin(), row.end(), true) != row.end(); }));
    const PanelColour textColour{200, 10, 10}, shadowColour{10, 10, 200};
    const Legend legend = {
        {'.', kBlank}, {'T', textColour}, {'S', shadowColour}, {'L', {110, 110, 110}}, {'D', {76, 76, 76}}};
    struct Case {
        uint8_t mode;
        bool ghosted;
        std::vector<Layer> layers;
    };
    // The shadow modes differ in which colour is moved: the drop shadow puts the shadow one pixel
    // right and down under the text, the raised mode leaves the shadow in place and moves the
    // text. Ghosting overrides the mode and both given colours, so its three cases expect the same
    // picture.
    const Case cases[] = {
        {kTextPlain, false, {{0, 0, 'T'}}},
        {kTextDropShadow, false, {{1, 1, 'S'}, {0, 0, 'T'}}},
        {kTextRaised, false, {{0, 0, 'S'}, {1, 1, 'T'}}},
        {7, false, {{0, 0, 'T'}}},  // an unknown mode draws plain
        {kTextPlain, true, {{1, 1, 'L'}, {0, 0, 'D'}}},
        {kTextDropShadow, true, {{1, 1, 'L'}, {0, 0, 'D'}}},
        {kTextRaised, true, {{1, 1, 'L'}, {0, 0, 'D'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << (c.ghosted ? " ghosted" : ""));
        DrawingCanvas canvas(kWidth, kHeight, kBlank);
        drawShadowText({canvas.dc(), colours_, nullptr}, font_, 4, 3, text, 2, c.mode, textColour, shadowColour,
                       c.ghosted);
        EXPECT_EQ(canvas.picture(legend), layered(mask, c.layers));
    }
}

TEST_F(TextDrawing, OnlyTheGivenLengthIsDrawn) {
    const Legend legend = {{'.', kBlank}, {'T', {0, 0, 0}}};
    struct Case {
        int length;
        Picture expected;
    };
    // The string passed is "AB" both times. Length 1 must match "A" drawn alone, and length 0 must
    // leave the canvas blank.
    const Case cases[] = {
        {1, layered(inked("A", 1, 4, 3), {{0, 0, 'T'}})},
        {0, Picture(kHeight, std::string(kWidth, '.'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        DrawingCanvas canvas(kWidth, kHeight, kBlank);
        drawShadowText({canvas.dc(), colours_, nullptr}, font_, 4, 3, "AB", c.length, kTextPlain, {0, 0, 0}, {0, 0, 0},
                       false);
        EXPECT_EQ(canvas.picture(legend), c.expected);
    }
}

TEST_F(TextDrawing, ButtonCaptionIsCentredInBlackOrGhostedGrey) {
    // The face (2, 1, 56, 20): the caption at x + (R - x - cw) / 2, y + (B - y - ch) / 2.
    const char* caption = "OK";
    SIZE size{};
    {
        DrawingCanvas measure(4, 4, kBlank);
        HGDIOBJ old = SelectObject(measure.dc(), font_);
        GetTextExtentPoint32A(measure.dc(), caption, 2, &size);
        SelectObject(measure.dc(), old);
    }
    // right and bottom are the last column and row of the face, not one past them: 57 and 20. A
    // caption of 20 x 15 would start at x = 2 + (55 - 20) / 2 = 19 and y = 1 + (19 - 15) / 2 = 3,
    // with halves dropped.
    const int x = 2, y = 1, right = x + 56 - 1, bottom = y + 20 - 1;
    const int tx = x + (right - x - size.cx) / 2, ty = y + (bottom - y - size.cy) / 2;
    const auto mask = inked(caption, 2, tx, ty);
    struct Case {
        uint8_t state;
        PanelColour ink;
    };
    for (const Case c : {Case{0, {0, 0, 0}}, Case{kFaceHighlighted, {0, 0, 0}}, Case{kFaceGhosted, {89, 89, 89}}}) {
        SCOPED_TRACE(int(c.state));
        DrawingCanvas canvas(kWidth, kHeight, kBlank);
        drawButtonFace({canvas.dc(), colours_, font_}, x, y, 56, 20, caption, c.state);
        // The legend lists only the ink, so the face, its edges and the blank ground all read as
        // '?' and are turned into '.' below. This compares the caption alone, and relies on the
        // face having no pixel in the ink's colour.
        Picture inkOnly = canvas.picture({{'T', c.ink}});
        for (std::string& row : inkOnly)
            for (char& p : row)
                if (p != 'T') p = '.';
        EXPECT_EQ(inkOnly, layered(mask, {{0, 0, 'T'}}));
    }
}

TEST_F(TextDrawing, EmptyCaptionDrawsNoText) {
    DrawingCanvas withEmpty(kWidth, kHeight, kBlank), without(kWidth, kHeight, kBlank);
    drawButtonFace({withEmpty.dc(), colours_, font_}, 2, 1, 56, 20, "", 0);
    drawButtonFace({without.dc(), colours_, font_}, 2, 1, 56, 20, nullptr, 0);
    // Black is listed because a stray caption would be drawn in it. Colours outside the legend
    // read as '?' in both pictures and are not told apart.
    const Legend legend = {{'.', kBlank}, {'X', {0, 0, 0}}, {'F', {148, 148, 148}}};
    EXPECT_EQ(withEmpty.picture(legend), without.picture(legend));
}

}  // namespace
