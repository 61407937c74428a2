// Which records a paint message reaches: touching edges count.
#include <gtest/gtest.h>

#include "grain/controls/update_rectangle.h"

namespace {

TEST(UpdateRectangle, RecordsMeetingOrTouchingTheUpdateAreaAreReached) {
    PluginPanel panel{};
    panel.paint.left = 100;
    panel.paint.top = 200;
    panel.paint.right = 140;
    panel.paint.bottom = 230;
    struct Case {
        int32_t left, top, right, bottom;
        bool meets;
    } const cases[] = {
        {110, 210, 120, 220, true},  // inside
        {0, 0, 400, 400, true},      // around
        {140, 210, 150, 220, true},  // its left edge on the update right edge
        {90, 210, 100, 220, true},   // its right edge on the update left edge
        {110, 230, 120, 240, true},  // its top on the update bottom
        {110, 190, 120, 200, true},  // its bottom on the update top
        {141, 210, 150, 220, false}, {90, 210, 99, 220, false}, {110, 231, 120, 240, false},
        {110, 190, 120, 199, false}, {-1, -1, -1, -1, false},  // not laid out
    };
    for (const Case& c : cases) {
        PanelControl control{};
        control.left = c.left;
        control.top = c.top;
        control.right = c.right;
        control.bottom = c.bottom;
        EXPECT_EQ(meetsUpdateRectangle(panel, control), c.meets) << c.left << ", " << c.top;
    }
}

}  // namespace
