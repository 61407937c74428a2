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
        std::vector<int> cursorXs;  // where the cursor is after each move
    };
    const Case cases[] = {
        {"10 pixels right", 4.0, {330}, {4.5}, {330}},
        {"left", 4.0, {310, 300}, {3.5, 3.0}, {310, 300}},
        // Beyond 520 or below 120 the drag goes on from 320, where the cursor is put back.
        {"past 520, then 5 right of 320", 4.0, {530, 325}, {14.5, 14.75}, {320, 325}},
        {"below 120, then 10 left of 320", 40.0, {110, 310}, {29.5, 29.0}, {320, 310}},
        {"at 520 and 120 it stays", 40.0, {520, 120}, {50.0, 30.0}, {520, 120}},
        {"held at the drag minimum", 0.5, {300}, {0.0}, {300}},
        {"held at the drag maximum", 254.9, {330, 340}, {255.0, 255.0}, {330, 340}},
    };
    for (const Case& c : cases) {
        filter->redConst->value = c.start;
        DragRecord record;
        ASSERT_FALSE(runPanel({callWith([&](void*) { dragAcross(filter->redConst, c.xs, &record); }), continueByKey()}))
            << c.name;
        ASSERT_EQ(record.valueAfterMove.size(), c.values.size()) << c.name;
        ASSERT_EQ(record.cursorAfterMove.size(), c.cursorXs.size()) << c.name;
        // Held at x 320 of the row it was on from the button's going down.
        EXPECT_EQ(record.cursorAfterDown.x, 320) << c.name;
        EXPECT_EQ(record.cursorAfterDown.y, record.cursorAtStart.y) << c.name;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_NEAR(record.valueAfterMove[i], c.values[i], 1e-9) << c.name << " move " << i;
            EXPECT_EQ(record.cursorAfterMove[i].x, c.cursorXs[i]) << c.name << " move " << i;
            EXPECT_EQ(record.cursorAfterMove[i].y, record.cursorAtStart.y) << c.name << " move " << i;
        }
    }
}

struct ChangeSeen {
    int calls = 0;
    bool draggingAtCall = true;
    bool cursorShownAtCall = false;
};
ChangeSeen gChange;
int noteChange(ControlCommon* body) {
    ++gChange.calls;
    gChange.draggingAtCall = asKind<PanelNumber>(headerOf(body), kKindNumber)->editing.dragging != 0;
    CURSORINFO info{};
    info.cbSize = sizeof info;
    gChange.cursorShownAtCall = GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING);
    return 0;
}

TEST_F(NumberDrag, TheCursorIsHiddenWhileDraggingAndGivenBackWhereItWas) {
    gChange = {};
    filter->redConst->common.onChange = noteChange;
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
    // The change callback once, after the drag ended.
    EXPECT_EQ(gChange.calls, 1);
    EXPECT_FALSE(gChange.draggingAtCall);
    EXPECT_TRUE(gChange.cursorShownAtCall);
}

TEST_F(NumberDrag, ADragStartsFromTheTypedTextNotYetEntered) {
    std::string shownAtStart;
    ASSERT_FALSE(runPanel({
        selectField(filter->redConst),
        plughost::typeText("10"),
        callWith([&](void*) {
            dragAcross(filter->redConst, {330}, nullptr, [&] { shownAtStart = fieldText(filter->redConst); });
        }),
        continueByKey(),
    }));
    EXPECT_EQ(shownAtStart, "  10.00");
    EXPECT_NEAR(filter->redConst->value, 10.5, 1e-9);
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

// The backquote typed while the button is held closes the panel in the
// middle of the drag: the cursor still comes back, shown, where it was.
TEST_F(NumberDrag, APanelClosingInTheMiddleOfADragGivesTheCursorBack) {
    POINT before{}, after{};
    bool shownWhileHeld = true;
    ASSERT_FALSE(runPanel({
        callWith([&](void*) {
            EXPECT_TRUE(plughost::placeCursor(300, 740));
            GetCursorPos(&before);
            SendMessageA(dragButtonOf(filter->redConst), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            CURSORINFO info{};
            info.cbSize = sizeof info;
            shownWhileHeld = GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING);
            PostMessageA(fieldOf(filter->redConst), WM_CHAR, '`', 1);
        }),
    }));
    EXPECT_FALSE(shownWhileHeld);
    GetCursorPos(&after);
    CURSORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetCursorInfo(&info));
    EXPECT_TRUE(info.flags & CURSOR_SHOWING);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(filter->redConst->editing.dragging, 0);
}

}  // namespace
}  // namespace grain_window_testing
