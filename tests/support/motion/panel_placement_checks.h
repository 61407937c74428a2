// Where the stand-in toolkit's controls ended up, against the placement rules
// the panels follow.
#pragma once

#include <gtest/gtest.h>

#include "plughost/panel_toolkit/panel_toolkit.h"

namespace testing_support {

// x = the other's x + its width, y = the other's y.
inline void expectRightOf(const plughost::ToolkitControl& control, const plughost::ToolkitControl& other) {
    EXPECT_EQ(control.x, other.x + other.width) << control.label << " right of " << other.label;
    EXPECT_EQ(control.y, other.y) << control.label << " right of " << other.label;
}

// The control's field begins at `edge`.
inline void expectFieldAt(const plughost::ToolkitControl& control, int edge) {
    EXPECT_EQ(control.x + control.labelWidth, edge) << control.label;
}

// The control is on the row below `above`.
inline void expectRowBelow(const plughost::ToolkitControl& control, const plughost::ToolkitControl& above) {
    EXPECT_EQ(control.y, above.y + above.height) << control.label << " below " << above.label;
}

}  // namespace testing_support
