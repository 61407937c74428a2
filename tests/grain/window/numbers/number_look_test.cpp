// How the filter's numbers look in the window: the drag button's face and
// its two triangles, and the sunken frame round the field, as readable rows.
#include "tests/grain/window/filter_window_fixture.h"

#include <string>

#include "grain/kinds/panel_button.h"

namespace grain_window_testing {
namespace {

using plughost::callWith;
using plughost::WindowPicture;

constexpr uint32_t rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

// The drag button's pixels around its triangles, ten columns from cx - 6
// and seven rows from cy - 3 (cx, cy = the button's left + 11, top + 8):
// X for the triangle colours, . for the face, ? for anything else.
std::vector<std::string> triangleRows(const WindowPicture& picture, const PanelNumber* n, uint32_t face, uint32_t pen,
                                      uint32_t brush) {
    const int cx = n->editing.dragButtonLeft + 11;
    const int cy = n->editing.dragButtonTop + 8;
    std::vector<std::string> rows;
    for (int y = cy - 3; y <= cy + 3; ++y) {
        std::string row;
        for (int x = cx - 6; x <= cx + 3; ++x) {
            uint32_t p = picture.at(x, y);
            row += (p == pen || p == brush) ? 'X' : p == face ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

const std::vector<std::string> kTriangles{
    "...X..X...", "..XX..XX..", ".XXX..XXX.", "XXXX..XXXX", ".XXX..XXX.", "..XX..XX..", "...X..X...",
};

TEST_F(FilterWindowTest, DragButtonsShowTwoTrianglesOnAFaceOfTheirState) {
    filter->scale->animationMode = kAnimateLinear;  // read-only: dimmed
    WindowPicture opened, dragging;
    std::vector<std::string> whileDragging;
    ASSERT_FALSE(runPanel({
        plughost::captureInto(opened),
        callWith([&](void* window) {
            dragAcross(filter->redConst, {}, nullptr, [&] {
                UpdateWindow(fieldOf(filter->redConst));  // the field's text as the drag shows it
                dragging = plughost::captureWindow(window);
            });
        }),
        continueByKey(),
    }));
    struct Case {
        const char* name;
        const WindowPicture* picture;
        const PanelNumber* number;
        uint32_t face, pen, brush;
    } const cases[] = {
        {"editable", &opened, filter->redConst, rgb(148, 148, 148), rgb(0, 0, 0), rgb(0, 0, 0)},
        {"animated", &opened, filter->scale, rgb(115, 115, 115), rgb(79, 79, 79), rgb(76, 76, 76)},
        {"ghosted", &opened, filter->clipSoft, rgb(115, 115, 115), rgb(79, 79, 79), rgb(76, 76, 76)},
        {"dragging", &dragging, filter->redConst, rgb(198, 178, 115), rgb(0, 0, 0), rgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.picture->width, 363) << c.name;
        EXPECT_EQ(triangleRows(*c.picture, c.number, c.face, c.pen, c.brush), kTriangles) << c.name;
    }
    // While dragging, the field's text is amber on its usual ground.
    EXPECT_GT(fieldPixels(dragging, filter->redConst, rgb(247, 227, 115)), 5);
    EXPECT_EQ(fieldPixels(dragging, filter->redConst, rgb(214, 214, 214)), 0);
    EXPECT_GT(fieldPixels(dragging, filter->redConst, rgb(76, 76, 76)), 500);
}

TEST_F(FilterWindowTest, FieldsHaveASunkenFrameEngravedWhenGhosted) {
    WindowPicture picture;
    ASSERT_FALSE(runPanel({plughost::captureInto(picture), continueByKey()}));
    struct Case {
        const char* name;
        const PanelNumber* number;
        uint32_t topLeft, bottomRight;  // the first and the second pen of the frame
    } const cases[] = {
        {"editable", filter->redConst, rgb(49, 49, 49), rgb(148, 148, 148)},
        {"ghosted", filter->clipLevel, rgb(79, 79, 79), rgb(110, 110, 110)},
    };
    for (const Case& c : cases) {
        const int l = c.number->common.x - 2, t = c.number->common.y - 2;
        const int r = c.number->common.x + c.number->fieldWidth + 1, b = c.number->common.y + c.number->fieldHeight + 1;
        EXPECT_EQ(picture.at(l, t), rgb(98, 98, 98)) << c.name;    // the corner pixels
        EXPECT_EQ(picture.at(l + 1, t), c.topLeft) << c.name;      // the top edge
        EXPECT_EQ(picture.at(l, t + 5), c.topLeft) << c.name;      // the left edge
        EXPECT_EQ(picture.at(l + 5, b), c.bottomRight) << c.name;  // the bottom edge
        EXPECT_EQ(picture.at(r, t + 5), c.bottomRight) << c.name;  // the right edge
    }
}

}  // namespace
}  // namespace grain_window_testing
