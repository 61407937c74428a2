// Where a click lands on a button and what it does to the state bits.
#include <gtest/gtest.h>

#include <cstring>

#include "grain/kinds/button_click.h"

namespace {

// The second parameter of a mouse message with x and y in its 16-bit halves.
intptr_t mouseAt(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x));
}

TEST(ButtonClick, MouseHalvesAreSigned) {
    MousePoint point = mousePoint(mouseAt(-3, 420));
    EXPECT_EQ(point.x, -3);
    EXPECT_EQ(point.y, 420);
    point = mousePoint(mouseAt(361, -1));
    EXPECT_EQ(point.x, 361);
    EXPECT_EQ(point.y, -1);
}

TEST(ButtonClick, TheAreaTakesItsRightAndBottomEdgeIn) {
    // A check box face at (284, 181), 22 x 18.
    const ClickArea area{284, 181, 22, 18};
    struct Case {
        int x, y;
        bool inside;
    } const cases[] = {
        {284, 181, true},  {306, 199, true},  // the face's corners and one pixel beyond
        {305, 190, true},  {306, 190, true},  // the last face column and the one right of it
        {307, 190, false}, {283, 190, false},  {290, 180, false},
        {290, 200, false}, {-284, 181, false},  // a negative x is not a large one
    };
    for (const Case& c : cases)
        EXPECT_EQ(clickAreaHolds(area, mousePoint(mouseAt(c.x, c.y))), c.inside) << c.x << ", " << c.y;
}

TEST(ButtonClick, ACheckBoxTogglesBothBitsAPushButtonOnlyTheHighlight) {
    PanelButton box{};
    box.state = kButtonOn;
    toggleButtonState(box);
    EXPECT_EQ(box.state, 0);
    toggleButtonState(box);
    EXPECT_EQ(box.state, kButtonOn);
    box.state = kButtonChecked;  // bits set apart by a loaded block flip apart
    toggleButtonState(box);
    EXPECT_EQ(box.state, kButtonHighlighted);

    PanelButton push{};
    std::strcpy(push.caption, "Go");
    toggleButtonState(push);
    EXPECT_EQ(push.state, kButtonHighlighted);
}

}  // namespace
