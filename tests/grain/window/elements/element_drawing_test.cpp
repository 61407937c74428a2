// How the standard elements draw: which wins where they overlap, the frame's
// ghosted styles, text without characters, and what closing lets go of.
#include <gtest/gtest.h>

#include "grain/controls/control_list.h"
#include "grain/images/panel_image.h"
#include "grain/instance/grain_filter.h"
#include "grain/window/elements/panel_inset.h"
#include "grain/window/elements/panel_text.h"
#include "tests/grain/window/filter_panel.h"
#include "tests/grain/window/panel_canvas.h"

using window_testing::FilterPanel;
using window_testing::PanelCanvas;

namespace {

const Legend kLegend{{'o', {148, 148, 148}}, {'#', {49, 49, 49}}, {'e', {110, 110, 110}},
                     {'g', {79, 79, 79}},    {'d', {98, 98, 98}}, {'.', {255, 0, 255}}};

class ElementDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.legend = kLegend;
        canvas.layOut();
    }
    FilterPanel filter;
    PanelCanvas canvas{filter.panel()};
    PluginPanel* panel = filter.panel();
};

// Column 0 and 1 where the top separator (rows 31 to 35) crosses the frame.
TEST_F(ElementDrawing, SeparatorsWinAtAPaintTheFrameAtThePanelsDrawPass) {
    canvas.paint();
    EXPECT_EQ(canvas.rows(31, 35, 0, 1), (Picture{"og", "gg", "##", "oo", "oo"})) << "the separator on top";
    updateControl(&panel->common, kUpdateRedraw);
    EXPECT_EQ(canvas.rows(31, 35, 0, 1), (Picture{"oo", "oo", "oo", "oo", "oo"})) << "the frame on top";
}

TEST_F(ElementDrawing, AGhostedFrameTakesTheGhostedStyles) {
    auto* frame = reinterpret_cast<PanelInset*>(panel->elements.frame);
    struct Case {
        int16_t ghosted, sunken;
        uint8_t style;
        const char* top;  // row 0 from x 0 to 3
    } const cases[] = {
        {0, 0, 0, "dooo"},
        {0, 1, 1, "d###"},
        {1, 0, 2, "deee"},
        {1, 1, 3, "dggg"},
    };
    for (const Case& c : cases) {
        frame->common.ghosted = c.ghosted;
        frame->sunken = c.sunken;
        EXPECT_EQ(insetStyle(*frame), c.style);
        updateControl(&frame->common, kUpdateDraw);
        EXPECT_EQ(canvas.rows(0, 0, 0, 3), Picture{c.top}) << int(c.style);
    }
}

TEST_F(ElementDrawing, TextWithoutCharactersHasNoRectangleAndNeverDraws) {
    PanelText* text = createText("", 100, 100, panel);
    ASSERT_NE(text, nullptr);
    headerOf(&text->common)->laidOut = 1;
    updateControl(&text->common, kUpdateLayOut | kUpdateDraw);
    const PanelControl* header = headerOf(&text->common);
    EXPECT_EQ(header->left, -1);
    EXPECT_EQ(header->bottom, -1);
    EXPECT_EQ(text->font, nullptr);
    canvas.paint();
    EXPECT_EQ(canvas.rows(90, 110, 90, 110), Picture(21, std::string(21, '.')));
    destroyControl(&text->common);
}

// The title image's bitmap is made for this window and let go at the close;
// the next opening makes it again for its own window.
TEST(ElementClosing, TheTitleImageIsReleasedWhenTheElementsGo) {
    FilterPanel filter;
    PanelImage* title = filter.panel()->titleImage;
    {
        PanelCanvas canvas(filter.panel());
        canvas.layOut();
        canvas.paint();
        EXPECT_NE(title->bitmap, nullptr);
    }
    EXPECT_EQ(title->bitmap, nullptr);
    EXPECT_EQ(title->memoryContext, nullptr);
}

}  // namespace
