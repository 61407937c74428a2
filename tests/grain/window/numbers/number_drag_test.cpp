// Dragging the filter's numbers by their drag buttons in the window: the
// step per pixel, the drag clamps, the cursor held in the middle of the
// screen and given back at the end, and the panel told once.
#include "tests/grain/window/filter_window_fixture.h"

#include <string>

#include "grain/kinds/panel_button.h"

namespace grain_window_testing {
namespace {

using plughost::callWith;

class NumberDrag : public FilterWindowTest {
protected:
    void SetUp() override {
        FilterWindowTest::SetUp();
        filter->redConst->dragStep = 0.05;
    }
};

TEST_F(NumberDrag, EachPixelMovesTheValueByTheDragStepWithinTheDragBounds) {
    struct Case {
        const char* name;
        double start;
        std::vector<int> xs;  // screen columns the cursor is moved to in turn
        std::vector<double> values;
    };
    const Case cases[] = {
        {"10 pixels right", 4.0, {330}, {4.5}},
        {"left", 4.0, {310, 300}, {3.5, 3.0}},
        // Beyond 520 or below 120 the drag goes on from 320, where the cursor is put back.
        {"past 520, then 5 right of 320", 4.0, {530, 325}, {14.5, 14.75}},
        {"below 120, then 10 left of 320", 40.0, {110, 310}, {29.5, 29.0}},
        {"held at the drag minimum", 0.5, {300}, {0.0}},
        {"held at the drag maximum", 254.9, {330, 340}, {255.0, 255.0}},
    };
    for (const Case& c : cases) {
        filter->redConst->value = c.start;
        DragRecord record;
        ASSERT_FALSE(runPanel({callWith([&](void*) { dragAcross(filter->redConst, c.xs, &record); }), continueByKey()}))
            << c.name;
        ASSERT_EQ(record.valueAfterMove.size(), c.values.size()) << c.name;
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(record.valueAfterMove[i], c.values[i], 1e-9) << c.name;
    }
}

TEST_F(NumberDrag, TheCursorIsHiddenWhileDraggingAndGivenBackWhereItWas) {
    ChangedMessageCounter changed;
    DragRecord record;
    std::string shownAfter;
    ASSERT_FALSE(runPanel({
        callWith([&](void*) {
            dragAcross(filter->redConst, {330, 340}, &record);
            shownAfter = fieldText(filter->redConst);
        }),
        continueByKey(),
    }));
    EXPECT_FALSE(record.cursorShownWhileDragging);
    EXPECT_TRUE(record.cursorShownAtEnd);
    EXPECT_EQ(record.cursorAtEnd.x, record.cursorAtStart.x);
    EXPECT_EQ(record.cursorAtEnd.y, record.cursorAtStart.y);
    EXPECT_EQ(shownAfter, "  5.00");
    EXPECT_EQ(filter->redConst->value, 5.0);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NumberDrag, AtTheDragMaximumMovingOnChangesNothingAndLeavesTheFieldAlone) {
    filter->redConst->value = 255.0;
    DragRecord record;
    ASSERT_FALSE(runPanel({
        callWith([&](void*) {
            dragAcross(filter->redConst, {330, 400}, &record,
                       [&] { SetWindowTextA(fieldOf(filter->redConst), "untouched"); });
        }),
        continueByKey(),
    }));
    EXPECT_EQ(record.fieldTextBeforeUp, "untouched");
    EXPECT_EQ(filter->redConst->value, 255.0);
}

TEST_F(NumberDrag, TheClippingLevelsDragTo255ThoughTheyTakeTyped256) {
    filter->clip->state = 3;
    filter->clipLevel->value = 250.0;
    ASSERT_FALSE(runPanel({callWith([&](void*) { dragAcross(filter->clipLevel, {520}); }), continueByKey()}));
    EXPECT_EQ(filter->clipLevel->value, 255.0);
}

}  // namespace
}  // namespace grain_window_testing
