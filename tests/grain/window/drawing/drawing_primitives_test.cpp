// The drawing primitives to the pixel on a memory device context: button
// faces in every state, the check mark, the groove and the bevel frames.
#include <gtest/gtest.h>

#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/drawing/panel_drawing.h"
#include "tests/grain/window/drawing_canvas.h"

namespace {

// Draws the primitives on memory canvases and compares the pixels with letter pictures, in which a
// legend gives each letter its colour. The fixture owns a colour set and one large canvas; tests
// that go through several states or styles make a small canvas per case, so that no earlier
// drawing shows through. Most pictures include a blank margin, which makes drawing outside the
// given rectangle fail too. The check mark on a face is found by comparing a checked face with an
// unchecked one.
constexpr PanelColour kBlank{1, 2, 3};

// A string of n copies of c.
std::string run(char c, int n) { return std::string(size_t(n), c); }

class DrawingPrimitives : public ::testing::Test {
protected:
    void SetUp() override { colours_ = createPanelColourSet(); }
    void TearDown() override {
        // A pen or font still selected into a device context cannot be deleted properly, so stock
        // objects replace whatever the drawing left selected before the colour set goes.
        SelectObject(canvas_.dc(), GetStockObject(BLACK_PEN));
        SelectObject(canvas_.dc(), GetStockObject(SYSTEM_FONT));
        deletePanelColourSet(colours_);
    }
    PanelDrawing drawing() const { return PanelDrawing{canvas_.dc(), colours_, nullptr}; }

    PanelColourSet* colours_ = nullptr;
    // Large enough for the frame that ends at row 230 and the button that ends at column 180.
    DrawingCanvas canvas_{200, 240, kBlank};
};

// The face of a 12 x 10 button: O outline, F face, L light, D dark.
const Picture kFace12x10 = {
    "...OOOOOO...", "..OLLLLLLO..", ".OLLLLLLLDO.", "OLLLFFFFDDDO", "OLLFFFFFFDDO",
    "OLLFFFFFFDDO", "OLLLFFFFDDDO", ".OLDDDDDDDO.", "..ODDDDDDO..", "...OOOOOO...",
};

struct FaceCase {
    uint8_t state;
    PanelColour outline, face, light, dark;
};

// The outline depends on ghosting alone, 49 or 79 in all three channels, while the highlight
// changes face, light and dark. Plain ghosting leaves the dark colour at 98.
TEST_F(DrawingPrimitives, ButtonFaceColoursFollowHighlightAndGhosting) {
    const FaceCase cases[] = {
        {0, {49, 49, 49}, {148, 148, 148}, {214, 214, 214}, {98, 98, 98}},
        {kFaceHighlighted, {49, 49, 49}, {198, 178, 115}, {247, 227, 115}, {148, 130, 115}},
        {kFaceGhosted, {79, 79, 79}, {115, 115, 115}, {137, 137, 137}, {98, 98, 98}},
        {kFaceHighlighted | kFaceGhosted, {79, 79, 79}, {132, 125, 104}, {148, 142, 104}, {115, 109, 104}},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(int(c.state));
        // One pixel wider and higher on every side than the 12 x 10 face at (1, 1), so a stray
        // outline pixel hits the margin.
        DrawingCanvas canvas(14, 12, kBlank);
        drawButtonFace({canvas.dc(), colours_, nullptr}, 1, 1, 12, 10, nullptr, c.state);
        const Legend legend = {{'.', kBlank}, {'O', c.outline}, {'F', c.face}, {'L', c.light}, {'D', c.dark}};
        Picture expected = {run('.', 14)};
        for (const std::string& row : kFace12x10) expected.push_back("." + row + ".");
        expected.push_back(run('.', 14));
        EXPECT_EQ(canvas.picture(legend), expected);
    }
}

// The tick around (7, 3).
const Picture kCheckMark = {
    "...........X", "..........XX", ".........XX.", ".XX.....XX..",
    "..XX...XX...", "...XX.XX....", "....XXX.....", ".....X......",
};

TEST_F(DrawingPrimitives, CheckMarkIsATwoPixelTickWithATail) {
    // drawCheckMark takes no colour and draws with the pen currently selected, so the caller has
    // to select one first.
    SelectObject(canvas_.dc(), panelPen(colours_, penOf({0, 0, 0})));
    // From (7, 3) the tick reaches 6 columns left and 4 right, 3 rows up and 4 down: its lowest
    // pixel is at (5, 7).
    drawCheckMark(canvas_.dc(), 7, 3);
    EXPECT_EQ(canvas_.picture(0, 0, 12, 8, {{'.', kBlank}, {'X', {0, 0, 0}}}), kCheckMark);
    EXPECT_TRUE(sameColour(canvas_.pixel(0, 8), kBlank));
}

// What the mark of a checked face adds over the unchecked one, as a picture
// of the face's own area: '.' unchanged, else the legend's letters.
Picture markOver(const DrawingCanvas& checked, const DrawingCanvas& plain, int x, int y, int w, int h,
                 const Legend& legend) {
    Picture rows;
    for (int py = y; py < y + h; ++py) {
        std::string row;
        for (int px = x; px < x + w; ++px) {
            char symbol = '.';
            // Compares colours, not drawing calls: a pixel painted again in the colour it already
            // had counts as unchanged.
            if (!sameColour(checked.pixel(px, py), plain.pixel(px, py))) {
                // Stays '?' when the new colour is not in the legend, so an unexpected colour
                // fails the comparison instead of passing as unchanged.
                symbol = '?';
                for (const auto& [c, colour] : legend)
                    if (sameColour(colour, checked.pixel(px, py))) symbol = c;
            }
            row += symbol;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(DrawingPrimitives, CheckedFaceCarriesTheMarkAtItsCentre) {
    // A 20 x 14 face at (0, 0) has its centre at (10, 7): the mark spans
    // x 3 to 14 and y 4 to 11; ghosted, a second mark one pixel up-left.
    struct Case {
        uint8_t state;
        Picture mark;  // x 2 to 15, y 3 to 11
    };
    // With the centre at (10, 7) the mark's right end is at x 10 + 4 = 14, and its rows run from 7
    // - 3 = 4 to 7 + 4 = 11. In the ghosted picture E marks the lighter tick in that place and G
    // the darker one shifted by (-1, -1). Where the two overlap G wins, as at canvas pixel (7,
    // 10), so the darker tick must be drawn last.
    const Case cases[] = {
        {kFaceChecked,
         {
             "..............",
             "............X.",
             "...........XX.",
             "..........XX..",
             "..XX.....XX...",
             "...XX...XX....",
             "....XX.XX.....",
             ".....XXX......",
             "......X.......",
         }},
        {kFaceChecked | kFaceGhosted,
         {
             "...........G..",
             "..........GGE.",
             ".........GGEE.",
             ".GG.....GGEE..",
             "..GG...GGEE...",
             "...GG.GGEE....",
             "....GGGEE.....",
             ".....GEE......",
             "......E.......",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        DrawingCanvas plain(20, 14, kBlank), checked(20, 14, kBlank);
        // Only the checked bit is removed; ghosting stays, so both faces have the same colours and
        // just the mark differs.
        drawButtonFace({plain.dc(), colours_, nullptr}, 0, 0, 20, 14, nullptr, c.state & ~kFaceChecked);
        drawButtonFace({checked.dc(), colours_, nullptr}, 0, 0, 20, 14, nullptr, c.state);
        const Legend legend = {{'X', {0, 0, 0}}, {'E', {110, 110, 110}}, {'G', {79, 79, 79}}};
        // Nothing outside that area changes.
        Picture expected(3, run('.', 20));
        // 2 + 14 + 4 columns make up the 20 of the canvas; 3 blank rows, 9 mark rows and the 2
        // added by resize make up its 14.
        for (const std::string& row : c.mark) expected.push_back(".." + row + "....");
        expected.resize(14, run('.', 20));
        EXPECT_EQ(markOver(checked, plain, 0, 0, 20, 14, legend), expected);
    }
}

TEST_F(DrawingPrimitives, WideButtonFaceSpansItsRectangle) {
    // (100, 200, 80, 18): the face fill covers x 103 to 176 and y 203 to 214
    // where no bevel line crosses it; the octagon runs through (103, 200),
    // (179, 203) and (100, 214).
    drawButtonFace(drawing(), 100, 200, 80, 18, nullptr, 0);
    const PanelColour outline{49, 49, 49}, face{148, 148, 148}, light{214, 214, 214}, dark{98, 98, 98};
    // The rectangle covers x 100 to 179 and y 200 to 217. The points sit on both sides of its
    // limits and cut corners: the top outline runs from 103 to 176, with 102 and 177 still blank,
    // and columns 99 and 180 must stay untouched.
    const struct {
        int x, y;
        PanelColour colour;
    } points[] = {
        {103, 200, outline}, {176, 200, outline}, {177, 200, kBlank}, {179, 203, outline}, {179, 214, outline},
        {176, 217, outline}, {103, 217, outline}, {101, 203, light},  {100, 214, outline}, {100, 203, outline},
        {102, 200, kBlank},  {180, 203, kBlank},  {104, 204, face},   {176, 206, face},    {176, 214, dark},
        {103, 214, light},   {104, 213, face},    {175, 213, face},   {103, 201, light},   {102, 210, light},
        {103, 215, dark},    {176, 203, dark},    {178, 206, dark},   {177, 210, dark},    {180, 210, kBlank},
        {99, 210, kBlank},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_TRUE(sameColour(canvas_.pixel(p.x, p.y), p.colour));
    }
}

TEST_F(DrawingPrimitives, GrooveIsFiveRowsCentredOnItsRow) {
    // The end column is exclusive: the three middle rows cover x 10 to 59, and the top and bottom
    // rows are one pixel shorter at both ends. Row 19 is the K row, with two M rows above it and
    // two W rows below.
    drawGroove(drawing(), 10, 60, 19);
    const Legend legend = {{'.', kBlank}, {'M', {79, 79, 79}}, {'K', {49, 49, 49}}, {'W', {148, 148, 148}}};
    // x 8 to 62, y 16 to 22.
    const Picture expected = {
        run('.', 55),
        "..." + run('M', 48) + "....",
        ".." + run('M', 50) + "...",
        ".." + run('K', 50) + "...",
        ".." + run('W', 50) + "...",
        "..." + run('W', 48) + "....",
        run('.', 55),
    };
    EXPECT_EQ(canvas_.picture(8, 16, 55, 7, legend), expected);
}

// The corner colour is the same in all the styles tested, so it belongs to the shared part;
// bevelLegend adds the two pen colours that change.
const Legend kBevelLegend = {{'.', kBlank}, {'C', {98, 98, 98}}};

// Mapping a style's own colours to P and S lets one expected picture serve all styles.
Legend bevelLegend(PanelColour first, PanelColour second) {
    Legend legend = kBevelLegend;
    legend.push_back({'P', first});
    legend.push_back({'S', second});
    return legend;
}

struct BevelCase {
    uint8_t style;
    PanelColour first, second;
};

// Sunken is raised with the two pens swapped, and the ghosted pair does the same with 110 and 79.
const BevelCase kBevelStyles[] = {
    {kBevelRaised, {148, 148, 148}, {49, 49, 49}},
    {kBevelSunken, {49, 49, 49}, {148, 148, 148}},
    {kBevelRaisedGhosted, {110, 110, 110}, {79, 79, 79}},
    {kBevelSunkenGhosted, {79, 79, 79}, {110, 110, 110}},
    {5, {148, 148, 148}, {49, 49, 49}},  // any other style draws raised
    {255, {148, 148, 148}, {49, 49, 49}},
};

// The frame is two pixels thick and leaves its inside blank. Square frames have C at the four
// outer corners and at the inner top right and bottom left, where first and second pen meet;
// rounded frames have no C at all.
TEST_F(DrawingPrimitives, BevelFrameInEveryStyleWithBothCorners) {
    // P first pen, S second pen, C the square corners' pixels.
    struct Corners {
        uint8_t rounded;
        // Exclusive edges: a right of 9 makes column 8 the last one drawn.
        int right, bottom;  // from (1, 1)
        Picture expected;
    };
    const Corners corners[] = {
        {0,
         9,
         8,
         {
             "..........",
             ".CPPPPPPC.",
             ".PPPPPPCS.",
             ".PP....SS.",
             ".PP....SS.",
             ".PP....SS.",
             ".PCSSSSSS.",
             ".CSSSSSSC.",
             "..........",
         }},
        {1,
         11,
         9,
         {
             "............",
             "...PPPPPP...",
             "..PPPPPPPP..",
             ".PPP....PSS.",
             ".PP......SS.",
             ".PP......SS.",
             ".PPS....SSS.",
             "..SSSSSSSS..",
             "...SSSSSS...",
             "............",
         }},
    };
    for (const Corners& shape : corners)
        for (const BevelCase& c : kBevelStyles) {
            SCOPED_TRACE(testing::Message() << "rounded " << int(shape.rounded) << " style " << int(c.style));
            // The extra column and row leave a blank line beyond the exclusive edges, matching the
            // one before (1, 1).
            DrawingCanvas canvas(shape.right + 1, shape.bottom + 1, kBlank);
            drawBevelFrame({canvas.dc(), colours_, nullptr}, 1, 1, shape.right, shape.bottom, c.style, shape.rounded);
            EXPECT_EQ(canvas.picture(bevelLegend(c.first, c.second)), shape.expected);
        }
}

TEST_F(DrawingPrimitives, LargeSquareBevelFrameEdges) {
    // (100, 200, 140, 230, 0, 0): the top row and left column lit, the bottom
    // row and right column dark, the corners (98, 98, 98).
    drawBevelFrame(drawing(), 100, 200, 140, 230, kBevelRaised, 0);
    const Legend legend = bevelLegend({148, 148, 148}, {49, 49, 49});
    EXPECT_EQ(canvas_.picture(99, 200, 42, 1, legend), Picture{".C" + run('P', 38) + "C."});
    EXPECT_EQ(canvas_.picture(99, 229, 42, 1, legend), Picture{".C" + run('S', 38) + "C."});
    // One pixel wide and 32 rows high, so each row is a one-letter string; the loop joins them to
    // compare a column as a single line.
    Picture left = canvas_.picture(100, 199, 1, 32, legend), right = canvas_.picture(139, 199, 1, 32, legend);
    std::string leftColumn, rightColumn;
    for (size_t i = 0; i < left.size(); ++i) {
        leftColumn += left[i];
        rightColumn += right[i];
    }
    // Of the 30 rows from 200 to 229 the first and last are corner pixels, which leaves 28 in the
    // pen's colour.
    EXPECT_EQ(leftColumn, ".CP" + run('P', 27) + "C.");
    EXPECT_EQ(rightColumn, ".C" + run('S', 28) + "C.");
    // The inner corner pixels, one step diagonally inwards at the top right and bottom left, where
    // the lit and dark edges meet.
    EXPECT_TRUE(sameColour(canvas_.pixel(138, 201), {98, 98, 98}));
    EXPECT_TRUE(sameColour(canvas_.pixel(101, 228), {98, 98, 98}));
}

}  // namespace
