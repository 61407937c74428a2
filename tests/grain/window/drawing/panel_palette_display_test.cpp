// The panel palette on a palette display (an 8-bit screen): the colours the
// display shows for the first palette indices, and a palette that realizes
// in full and holds each panel colour as an entry of its own.
#include <gtest/gtest.h>

#include "grain/window/drawing/panel_colour_set.h"
#include "grain/window/drawing/panel_palette.h"

namespace {

// A visible pop-up window and its device context, as the panel has; one for
// the suite, since every window the display maps costs time.
class PaletteWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        dc_ = GetDC(window_);
    }
    static void TearDownTestSuite() {
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
    }
    void SetUp() override { ASSERT_NE(window_, nullptr); }

    static inline HWND window_ = nullptr;
    static inline HDC dc_ = nullptr;
};

TEST_F(PaletteWindow, ScreenIsPaletteBased) {
    EXPECT_NE(GetDeviceCaps(dc_, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(dc_, SIZEPALETTE), 256);
    EXPECT_EQ(GetDeviceCaps(dc_, BITSPIXEL), 8);
    // Wine reports no count of device colours even here.
    EXPECT_EQ(GetDeviceCaps(dc_, NUMCOLORS), -1);
}

TEST_F(PaletteWindow, FirstEntriesAreTheColoursTheDisplayShows) {
    // The display's default palette, indices 0 to 16.
    const PALETTEENTRY shown[17] = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
        {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
        {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
        {255, 255, 0, 0},   {0, 0, 255, 0},
    };
    const PanelPaletteEntries entries = panelPaletteEntries(dc_);
    for (size_t i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].peRed, shown[i].peRed);
        EXPECT_EQ(entries[i].peGreen, shown[i].peGreen);
        EXPECT_EQ(entries[i].peBlue, shown[i].peBlue);
        EXPECT_EQ(entries[i].peFlags, PC_NOCOLLAPSE);
    }
}

TEST_F(PaletteWindow, PaletteRealizesInFullAndHoldsEveryPanelColour) {
    HPALETTE palette = createPanelPalette(dc_);
    ASSERT_NE(palette, nullptr);
    HPALETTE previous = SelectPalette(dc_, palette, FALSE);
    EXPECT_EQ(RealizePalette(dc_), kPanelPaletteSize);
    // Each pen and brush colour is an entry of the palette exactly.
    auto holds = [&](PanelColour c) {
        PALETTEENTRY e{};
        GetPaletteEntries(palette, GetNearestPaletteIndex(palette, RGB(c.red, c.green, c.blue)), 1, &e);
        return e.peRed == c.red && e.peGreen == c.green && e.peBlue == c.blue;
    };
    for (PanelColour c : kPanelPenColours) EXPECT_TRUE(holds(c)) << int(c.red) << " " << int(c.green);
    for (PanelColour c : kPanelBrushColours) EXPECT_TRUE(holds(c)) << int(c.red) << " " << int(c.green);
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(148, 130, 115)), 19u);
    SelectPalette(dc_, previous, FALSE);
    DeleteObject(palette);
}

}  // namespace
