// The standard elements the panel's layout step makes at the first paint:
// which, where, in which list order, and the backup that comes with Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grain/controls/control_list.h"
#include "grain/controls/panel_creation.h"
#include "grain/images/panel_image.h"
#include "grain/instance/grain_filter.h"
#include "grain/kinds/panel_button.h"
#include "grain/window/elements/panel_separator.h"
#include "grain/window/elements/panel_text.h"
#include "tests/grain/window/filter_panel.h"
#include "tests/grain/window/panel_canvas.h"
#include "tests/support/failing_allocation.h"

using window_testing::FilterPanel;
using window_testing::PanelCanvas;

namespace {

struct Element {
    int kind;
    std::string name;
    int left, top, right, bottom;
    bool operator==(const Element&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Element& e) {
    return out << "{" << e.kind << ", " << e.name << ", " << e.left << ", " << e.top << ", " << e.right << ", "
               << e.bottom << "}";
}

bool isElement(const PluginPanel& panel, const PanelControl* node) {
    const PanelElements& e = panel.elements;
    for (const ControlCommon* slot : {e.continueButton, e.cancelButton, e.frame, e.topSeparator, e.bottomSeparator,
                                      e.titleText, e.titleImage, e.loadButton, e.saveButton})
        if (slot && headerOf(slot) == node) return true;
    return false;
}

// The panel's standard elements in list order.
std::vector<Element> elementsOf(const PluginPanel& panel) {
    std::vector<Element> found;
    for (const PanelControl* node = panelHeader(&panel)->next; node; node = node->next) {
        if (isElement(panel, node))
            found.push_back({node->kind, node->name, node->left, node->top, node->right, node->bottom});
    }
    return found;
}

const char* captionOf(const ControlCommon* button) {
    return asKind<PanelButton>(headerOf(button), kKindButton)->caption;
}

TEST(PanelLayout, TheFilterPanelsElements) {
    FilterPanel filter;
    PluginPanel* panel = filter.panel();
    {
        PanelCanvas canvas(panel);
        canvas.layOut();
        const std::vector<Element> expected{
            {kKindBitmap, "bitmap", 2, 2, 362, 31},
            {kKindButton, "P_C", 298, 420, 353, 438},  // Cancel
            {kKindButton, "P_S", 271, 420, 291, 438},
            {kKindButton, "P_L", 250, 420, 270, 438},
            {kKindButton, "P_C", 20, 420, 120, 438},  // Continue
            {kKindInset, "Panel_inset", 0, 0, 363, 443},
            {kKindSeparator, "Panel_BOTTOM_Vsep", 0, 412, 363, 417},
            {kKindSeparator, "Panel_TOP_Vsep", 0, 31, 363, 36},
        };
        EXPECT_EQ(elementsOf(*panel), expected);
        // The title image goes right behind the panel, before every control.
        EXPECT_EQ(panelHeader(panel)->next, headerOf(panel->elements.titleImage));
        const PanelElements& e = panel->elements;
        EXPECT_STREQ(captionOf(e.cancelButton), "Cancel");
        EXPECT_STREQ(captionOf(e.continueButton), "Continue");
        EXPECT_STREQ(captionOf(e.saveButton), "S");
        EXPECT_STREQ(captionOf(e.loadButton), "L");
        EXPECT_EQ(e.titleText, nullptr);
        for (const ControlCommon* separator : {e.topSeparator, e.bottomSeparator})
            EXPECT_EQ(reinterpret_cast<const PanelSeparator*>(separator)->length, 362);
        for (const PanelControl* node = panelHeader(panel)->next; node; node = node->next) {
            if (!isElement(*panel, node)) continue;
            EXPECT_EQ(node->owned, 0) << node->name;
            EXPECT_EQ(node->saved, 0) << node->name;
            EXPECT_EQ(node->laidOut, 1) << node->name;
        }
        EXPECT_NE(panel->backupInstance, nullptr);
        // The layout's 1, then an edit field and a drag button for each of the eleven numbers.
        EXPECT_EQ(panel->nextChildId, 1 + 2 * 11);
    }
    // Closing removes every element again.
    EXPECT_EQ(panel->elements.frame, nullptr);
    EXPECT_EQ(panelHeader(panel)->laidOut, 0);
}

// A panel without its title image furnishes the same row of buttons and
// separators, with the top separator right under the title band.
TEST(PanelLayout, WithoutATitleImageTheTopSeparatorLiesAtRow19) {
    FilterPanel filter;
    PluginPanel* panel = filter.panel();
    PanelImage* title = panel->titleImage;
    panel->titleImage = nullptr;
    {
        PanelCanvas canvas(panel);
        canvas.layOut();
        EXPECT_EQ(panel->elements.titleImage, nullptr);
        const PanelControl* top = headerOf(panel->elements.topSeparator);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->top, 17);
        EXPECT_EQ(reinterpret_cast<const PanelSeparator*>(panel->elements.topSeparator)->common.y, 19);
        for (const Element& element : elementsOf(*panel)) EXPECT_NE(element.kind, kKindBitmap);
    }
    panel->titleImage = title;
}

// The about panel's furnishing, and a one-button panel that keeps its Load
// and Save flag: one centred Continue and nothing else but the frame.
TEST(PanelLayout, OneButtonPanels) {
    struct Case {
        const char* what;
        uint16_t width, height;
        bool plain;  // no separators and no title text, as the about panel
        std::vector<Element> expected;
    } const cases[] = {
        {"about panel",
         324,
         275,
         true,
         {{kKindButton, "P_C", 112, 252, 212, 270}, {kKindInset, "Panel_inset", 0, 0, 324, 275}}},
        {"layout 0 of width 324",
         324,
         200,
         false,
         {{kKindButton, "P_C", 112, 177, 212, 195},
          {kKindInset, "Panel_inset", 0, 0, 324, 200},
          {kKindSeparator, "Panel_BOTTOM_Vsep", 0, 169, 324, 174},
          {kKindSeparator, "Panel_TOP_Vsep", 0, 17, 324, 22}}},
    };
    for (const Case& c : cases) {
        PluginPanel* panel = CreatePanel(c.plain ? "" : "T", nullptr, c.width, c.height);
        ASSERT_NE(panel, nullptr);
        panel->showTitleText = 0;
        if (c.plain) panel->showTopSeparator = panel->showBottomSeparator = 0;
        EXPECT_EQ(panel->showLoadSave, 1);
        {
            PanelCanvas canvas(panel);
            canvas.layOut();
            EXPECT_EQ(elementsOf(*panel), c.expected) << c.what;
            EXPECT_EQ(panel->elements.cancelButton, nullptr) << c.what;
            EXPECT_EQ(panel->backupInstance, nullptr) << c.what;
        }
        destroyPanel(panel);
    }
}

void* failingCreate(const char** error) {
    *error = "no memory";
    return nullptr;
}

// Without a backup there is nothing for Cancel to restore: no Cancel, but
// Load, Save and Continue all the same.
TEST(PanelLayout, NoBackupNoCancel) {
    FilterPanel filter;
    PluginPanel* panel = filter.panel();
    InstanceCreate create = panel->create;
    panel->create = failingCreate;
    {
        PanelCanvas canvas(panel);
        canvas.layOut();
        EXPECT_EQ(panel->elements.cancelButton, nullptr);
        EXPECT_EQ(panel->backupInstance, nullptr);
        EXPECT_NE(panel->elements.loadButton, nullptr);
        EXPECT_NE(panel->elements.saveButton, nullptr);
        ASSERT_NE(panel->elements.continueButton, nullptr);
        EXPECT_EQ(headerOf(panel->elements.continueButton)->left, 20);
    }
    panel->create = create;
}

// A second layout step while the window is open makes nothing new.
TEST(PanelLayout, LayingOutAgainMakesNoSecondElement) {
    FilterPanel filter;
    PluginPanel* panel = filter.panel();
    PanelCanvas canvas(panel);
    canvas.layOut();
    std::vector<Element> first = elementsOf(*panel);
    void* backup = panel->backupInstance;
    updateControl(&panel->common, kUpdateLayOut);
    EXPECT_EQ(elementsOf(*panel), first);
    EXPECT_EQ(panel->backupInstance, backup);
}

// Where text goes for its anchor, alignments and look.
TEST(PanelTextPlacement, AnchorAlignmentAndShadow) {
    struct Case {
        uint8_t horizontal, vertical, shadow;
        int16_t ghosted;
        TextPlacement expected;
    } const cases[] = {
        {0, 0, 0, 0, {100, 50, 100, 50, 132, 64}}, {1, 1, 0, 0, {85, 44, 85, 44, 117, 58}},
        {2, 2, 0, 0, {69, 37, 69, 37, 101, 51}},   {1, 1, 1, 0, {85, 44, 85, 44, 118, 59}},
        {1, 1, 0, 1, {85, 44, 85, 44, 118, 59}},  // ghosted text is engraved: one more each way
    };
    for (const Case& c : cases) {
        PanelText text{};
        text.common.x = 100;
        text.common.y = 50;
        text.common.ghosted = c.ghosted;
        text.horizontal = c.horizontal;
        text.vertical = c.vertical;
        text.shadowMode = c.shadow;
        TextPlacement placed = placeText(text, 31, 13);
        EXPECT_EQ(placed.x, c.expected.x);
        EXPECT_EQ(placed.y, c.expected.y);
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.top, c.expected.top);
        EXPECT_EQ(placed.right, c.expected.right);
        EXPECT_EQ(placed.bottom, c.expected.bottom);
    }
}

}  // namespace

namespace {

// A panel showing its title: the title text centred on the top band, light
// with a drop shadow, laid out after the frame.
TEST(PanelLayout, TheTitleTextHangsCentredFromTheTop) {
    PluginPanel* panel = CreatePanel("Title", nullptr, 324, 200);
    ASSERT_NE(panel, nullptr);
    {
        PanelCanvas canvas(panel);
        canvas.layOut();
        auto* title = reinterpret_cast<PanelText*>(panel->elements.titleText);
        ASSERT_NE(title, nullptr);
        const PanelControl* header = headerOf(&title->common);
        EXPECT_STREQ(header->name, "Panel_Title_Text");
        EXPECT_STREQ(title->text, "Title");
        EXPECT_EQ(title->common.x, 162);
        EXPECT_EQ(title->common.y, 2);
        EXPECT_EQ(title->shadowMode, 1);
        EXPECT_EQ(title->horizontal, kAlignCentre);
        EXPECT_EQ(title->vertical, kAlignStart);
        EXPECT_EQ(title->textColour.red, 214);
        EXPECT_EQ(title->shadowColour.red + title->shadowColour.green + title->shadowColour.blue, 0);
        EXPECT_EQ(header->top, 2);
        EXPECT_EQ(header->left, 162 - (header->right - header->left - 2) / 2) << "centred, one more for the shadow";
        std::vector<std::string> names;
        for (const Element& element : elementsOf(*panel)) names.push_back(element.name);
        EXPECT_EQ(names, (std::vector<std::string>{"P_C", "Panel_inset", "Panel_Title_Text", "Panel_BOTTOM_Vsep",
                                                   "Panel_TOP_Vsep"}));
    }
    destroyPanel(panel);
}

}  // namespace

namespace {

// Memory running out at any allocation of the first paint's lay-out: the
// elements made so far stay, the rest are missing, and closing and
// destroying give every block back.
TEST(PanelLayout, MemoryRunningOutStopsTheLayoutAndLeaksNothing) {
    for (long n = 1;; ++n) {
        const long blocksBefore = failing_allocation::liveBlocks();
        bool failed = false;
        {
            FilterPanel filter;
            PanelCanvas canvas(filter.panel());
            failing_allocation::reset();
            failing_allocation::failCall(n);
            canvas.layOut();
            canvas.paint();
            failed = failing_allocation::calls() >= n;
            failing_allocation::failCall(0);
            if (!failed) {
                EXPECT_EQ(elementsOf(*filter.panel()).size(), 8u);
            }
        }
        EXPECT_EQ(failing_allocation::liveBlocks(), blocksBefore) << "allocation " << n << " failed";
        if (!failed) break;
    }
}

}  // namespace
