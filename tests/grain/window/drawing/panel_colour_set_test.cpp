// The panel's pens and brushes, its font and its palette.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/drawing/panel_font.h"
#include "grain/window/drawing/panel_palette.h"
#include "tests/support/failing_allocation.h"

namespace {

// The high byte 0x02 is the GDI form of a palette-relative colour, as PALETTERGB builds it: {49,
// 49, 49} becomes 0x02313131. A plain RGB value of the same colour has a zero high byte and
// compares unequal.
COLORREF paletteRelative(PanelColour c) { return 0x02000000 | RGB(c.red, c.green, c.blue); }

TEST(PanelColourSet, SolidOnePixelPensAndSolidBrushesInPaletteRelativeColours) {
    PanelColourSet* set = createPanelColourSet();
    ASSERT_NE(set, nullptr);
    for (size_t i = 0; i < kPanelPenColours.size(); ++i) {
        SCOPED_TRACE(i);
        LOGPEN pen{};
        // GetObjectA returns the number of bytes it filled in, so a null or wrong kind of handle
        // ends the test here instead of comparing an empty struct. The index into the colour table
        // is also the index into the set, which ties the order of the two together.
        ASSERT_EQ(GetObjectA(panelPen(set, i), sizeof pen, &pen), int(sizeof pen));
        EXPECT_EQ(pen.lopnStyle, UINT(PS_SOLID));
        EXPECT_EQ(pen.lopnWidth.x, 1);
        EXPECT_EQ(pen.lopnColor, paletteRelative(kPanelPenColours[i]));
    }
    for (size_t i = 0; i < kPanelBrushColours.size(); ++i) {
        SCOPED_TRACE(i);
        LOGBRUSH brush{};
        ASSERT_EQ(GetObjectA(panelBrush(set, i), sizeof brush, &brush), int(sizeof brush));
        EXPECT_EQ(brush.lbStyle, UINT(BS_SOLID));
        EXPECT_EQ(brush.lbColor, paletteRelative(kPanelBrushColours[i]));
    }
    // Named by colour.
    static_assert(penOf({49, 49, 49}) == 1 && penOf({148, 142, 104}) == 11);
    static_assert(brushOf({98, 98, 98}) == 0 && brushOf({132, 125, 104}) == 6);
    // The handle is copied out first because the set cannot be asked for it after its deletion.
    // GetObjectType gives 0 for a handle that no longer names an object.
    HPEN pen = panelPen(set, 0);
    deletePanelColourSet(set);
    EXPECT_EQ(GetObjectType(pen), 0u) << "the set's pens are deleted with it";
}

TEST(PanelColourSet, WithoutMemoryThereIsNoSetAndTheStockObjectsStandIn) {
    failing_allocation::reset();
    // Counted before the failure is armed and compared after the reset, so a block left behind by
    // the failed creation shows as a difference.
    const long blocks = failing_allocation::liveBlocks();
    failing_allocation::failCall(1);
    EXPECT_EQ(createPanelColourSet(), nullptr);
    failing_allocation::reset();
    EXPECT_EQ(failing_allocation::liveBlocks(), blocks);
    // Both lookups take a null set, so drawing can go on after a failed creation. Stock objects
    // belong to the system, which is why nothing has to be freed for them.
    EXPECT_EQ(panelPen(nullptr, penOf({49, 49, 49})), GetStockObject(BLACK_PEN));
    EXPECT_EQ(panelBrush(nullptr, brushOf({98, 98, 98})), GetStockObject(BLACK_BRUSH));
    deletePanelColourSet(nullptr);
}

TEST(PanelFont, ArialFifteenPixelsSemiBoldIsLiberationSans) {
    HFONT font = createPanelFont();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font, GetStockObject(SYSTEM_FONT));
    LOGFONTA asked{};
    ASSERT_EQ(GetObjectA(font, sizeof asked, &asked), int(sizeof asked));
    // A positive height asks for the height of the character cell, not of the letters alone. That
    // is why tmHeight below is expected to be the same 15.
    EXPECT_EQ(asked.lfHeight, 15);
    EXPECT_EQ(asked.lfWidth, 6);
    EXPECT_EQ(asked.lfWeight, 600);
    EXPECT_EQ(asked.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(asked.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    EXPECT_STREQ(asked.lfFaceName, "Arial");

    // What the platform made of it.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    std::string outlineFace;
    // The first call, without a buffer, returns the size needed, as the names follow the struct in
    // memory. It returns 0 for a font without outlines; outlineFace then stays empty and the
    // comparison below fails.
    if (UINT size = GetOutlineTextMetricsA(dc, 0, nullptr)) {
        std::vector<char> buffer(size);
        auto* outline = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
        GetOutlineTextMetricsA(dc, size, outline);
        // otmpFaceName is declared as a pointer but holds an offset from the start of the struct,
        // so it is added to the buffer's address.
        outlineFace = buffer.data() + reinterpret_cast<uintptr_t>(outline->otmpFaceName);
    }
    // The old font goes back first, since a font must not be deleted while a device context has it
    // selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    deletePanelFont(font);
    // Wine replaces Arial by its metric twin from fonts-liberation, and the
    // semi-bold weight by that family's bold face.
    EXPECT_STREQ(face, "Liberation Sans");
    EXPECT_EQ(outlineFace, "Liberation Sans Bold");
    EXPECT_EQ(metrics.tmHeight, 15);
    EXPECT_GE(metrics.tmWeight, 600);
}

PALETTEENTRY entry(BYTE r, BYTE g, BYTE b) { return {r, g, b, PC_NOCOLLAPSE}; }

// The Windows struct has no comparison of its own. The flags count too, so the right colour with
// other flags is unequal.
bool operator==(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

TEST(PanelPalette, SystemColoursThenThePanelsThenACube) {
    // The first 17 are what the context shows for palette indices 0 to 16: a
    // new memory context holds a monochrome bitmap, which shows each of the
    // default colours as black or white.
    HDC dc = CreateCompatibleDC(nullptr);
    const PanelPaletteEntries entries = panelPaletteEntries(dc);
    DeleteDC(dc);
    std::string shown;
    for (size_t i = 0; i < 17; ++i) {
        const PALETTEENTRY& e = entries[i];
        // An entry that is neither black nor white, or lacks PC_NOCOLLAPSE, reads as '?'. In the
        // expected string the light colours come out white, so the greys at 7 and 12 and the
        // yellow at 15 are W, while pure red, green and blue at 13, 14 and 16 are B.
        shown += e == entry(0, 0, 0) ? 'B' : e == entry(255, 255, 255) ? 'W' : '?';
    }
    EXPECT_EQ(shown, "BBBBBBBWWWWWWBBWB");
    const PALETTEENTRY panel[15] = {
        entry(98, 98, 98),    entry(198, 178, 115), entry(148, 130, 115), entry(49, 49, 49),    entry(247, 227, 115),
        entry(79, 79, 79),    entry(148, 148, 148), entry(115, 115, 115), entry(137, 137, 137), entry(214, 214, 214),
        entry(115, 109, 104), entry(132, 125, 104), entry(148, 142, 104), entry(110, 110, 110), entry(76, 76, 76),
    };
    // The panel's own colours take indices 17 to 31, directly before the cube.
    for (size_t i = 0; i < 15; ++i) EXPECT_TRUE(entries[17 + i] == panel[i]) << i;
    // Samples of a 4 x 4 x 4 cube at 32 to 95, with channel levels 0, 85, 170 and 255. The index
    // is 32 + 16 * red + 4 * green + blue in level numbers: levels 1, 2, 3 give 32 + 27, which is
    // (85, 170, 255).
    const struct {
        size_t index;
        PALETTEENTRY colour;
    } cube[] = {{32, entry(0, 0, 0)},  {33, entry(0, 0, 85)},          {35, entry(0, 0, 255)},    {36, entry(0, 85, 0)},
                {48, entry(85, 0, 0)}, {32 + 27, entry(85, 170, 255)}, {95, entry(255, 255, 255)}};
    for (const auto& c : cube) EXPECT_TRUE(entries[c.index] == c.colour) << c.index;
    for (const PALETTEENTRY& e : entries) EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE);

    HDC display = CreateCompatibleDC(nullptr);
    HPALETTE palette = createPanelPalette(display);
    DeleteDC(display);
    ASSERT_NE(palette, nullptr);
    // Without a buffer GetPaletteEntries returns the number of entries in the palette.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), kPanelPaletteSize);
    PALETTEENTRY stored[kPanelPaletteSize];
    GetPaletteEntries(palette, 0, kPanelPaletteSize, stored);
    for (size_t i = 0; i < kPanelPaletteSize; ++i) EXPECT_TRUE(stored[i] == entries[i]) << i;
    DeleteObject(palette);
}

}  // namespace
