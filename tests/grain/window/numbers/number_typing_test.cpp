// Typing into the filter's numbers in the window: what Enter commits and
// shows, when the change callback runs, where Tab goes, read-only numbers,
// and a value left without Enter when the panel closes.
#include "tests/grain/window/filter_window_fixture.h"

#include <cfloat>
#include <string>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/number_entry.h"
#include "grain/kinds/panel_radio.h"
#include "tests/support/hang_watchdog.h"

namespace grain_window_testing {
namespace {

using plughost::callWith;
using plughost::typeText;
using NumberField = PanelNumber* GrainFilter::*;

// Case tables name a number by pointer to member, so a row needs no filter object; number()
// applies the pointer to the fixture's filter when the steps are built.
class NumberTyping : public FilterWindowTest {
protected:
    PanelNumber* number(NumberField field) const { return filter->*field; }
};

int gChanges = 0;
int countChange(ControlCommon*) {
    ++gChanges;
    return 0;
}

TEST_F(NumberTyping, EnterCommitsTheTypedNumberAndShowsIt) {
    filter->clip->state = kButtonOn;  // the clipping levels take typing
    struct Case {
        const char* name;
        NumberField field;
        std::string typed;
        double stored;
        const char* shown;  // null: not compared
    };
    // The rows use inputs that tell one rule from another. 2.5 becomes 3, where rounding to even
    // would give 2; 300 stops at 256; 12.5e1x7 is read up to the x, so 12.5 times 10. The long
    // SCALE row has 64 digits, and losing the last zero leaves 1e62. 12.345 is stored in full
    // although the field shows 12.35.
    const Case cases[] = {
        {"whole number rounds", &GrainFilter::clipSoft, "2.5\r", 3.0, "  3"},
        {"percent", &GrainFilter::redProp, "50\r", 0.5, "  50.0%"},
        {"not a number, entry minimum", &GrainFilter::scale, "abc\r", 1.0, "  1.00"},
        {"not a number", &GrainFilter::redConst, "abc\r", 0.0, "  0.00"},
        {"entry maximum 256", &GrainFilter::clipLevel, "300\r", 256.0, "  256"},
        {"more than 63 characters", &GrainFilter::greenConst, std::string(100, '9') + "\r", 255.0, "  255.00"},
        // SCALE has no entry maximum: a 1 and 63 zeros reads as its first 63 characters.
        {"only 63 characters read", &GrainFilter::scale, "1" + std::string(63, '0') + "\r", 1e62, nullptr},
        {"a number and then other text", &GrainFilter::redConst, "12.5e1x7\r", 125.0, "  125.00"},
        {"bytes beyond ASCII", &GrainFilter::blueConst, "\xe9\xff\x80\r", 0.0, "  0.00"},
        {"beyond the double range", &GrainFilter::scale, "1e999\r", DBL_MAX, nullptr},
        {"Tab commits too", &GrainFilter::whiteConst, "12.345\t", 12.345, "  12.35"},
    };
    struct Seen {
        double value;
        std::string text;
    };
    std::vector<Seen> seen;
    std::vector<plughost::UserStep> steps;
    // All cases share one run of the panel, each adding three steps: choose the field, type,
    // record.
    for (const Case& c : cases) {
        PanelNumber* n = number(c.field);
        steps.push_back(selectField(n));
        steps.push_back(typeText(c.typed));
        // Recorded right after the typing, because later rows type into SCALE and redConst again
        // and would hide the earlier result. The step runs only inside runPanel, after this loop
        // has ended, so n is captured by value; seen outlives the run and can be captured by
        // reference.
        steps.push_back(callWith([&seen, n](void*) { seen.push_back({n->value, fieldText(n)}); }));
    }
    steps.push_back(continueByKey());
    ASSERT_FALSE(runPanel(std::move(steps)));
    // Results are matched to cases by index, so a step that did not run must stop the test here.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].value, cases[i].stored) << cases[i].name;
        if (cases[i].shown) {
            EXPECT_EQ(seen[i].text, cases[i].shown) << cases[i].name;
        }
    }
}

// Thousands of characters typed or pasted into a field cost no more than the
// 63 the entry reads: the field takes no more, and the loop stays quick (a
// field holding all of them took most of a minute under Wine).
TEST_F(NumberTyping, ThousandsOfDigitsTypedFillTheFieldOnlyAsFarAsTheEntryReads) {
    std::string textBeforeEnter;
    const std::string digits = "1" + std::string(7999, '0');
    {
        testing_support::HangWatchdog watchdog(60, "typing 8000 digits into a number field");
        ASSERT_FALSE(runPanel({
            selectField(filter->scale),
            typeText(digits),
            callWith([&](void*) {
                const HWND field = fieldOf(filter->scale);
                SendMessageA(field, EM_SETSEL, 0, -1);
                SendMessageA(field, WM_CUT, 0, 0);
                SendMessageA(field, WM_PASTE, 0, 0);  // the 63 characters back
                SendMessageA(field, WM_PASTE, 0, 0);  // and nothing more
            }),
            typeText(digits),
            callWith([&](void*) { textBeforeEnter = fieldText(filter->scale); }),
            typeText("\r"),
            continueByKey(),
        }));
    }
    EXPECT_EQ(textBeforeEnter, digits.substr(0, kTypedTextLength));
    EXPECT_EQ(filter->scale->value, 1e62);
}

// The field shows a value rounded and cut to 30 characters: a number no one
// typed into keeps its own value when the panel closes.
TEST_F(NumberTyping, ANumberOnlyShownKeepsItsValueThroughContinue) {
    filter->scale->value = 1e62;  // shows "  1000000000000000000000000000"
    filter->redProp->value = 0.333333;
    filter->greenConst->value = 12.345678;
    ASSERT_FALSE(runPanel({selectField(filter->greenConst), plughost::pressContinue()}));
    EXPECT_EQ(filter->scale->value, 1e62);
    EXPECT_EQ(filter->redProp->value, 0.333333);
    EXPECT_EQ(filter->greenConst->value, 12.345678);
}

TEST_F(NumberTyping, AValueWithinATenThousandthOfTheLastCallsNoChangeCallback) {
    gChanges = 0;
    filter->scale->common.onChange = countChange;
    std::vector<int> changes;
    auto note = [&] { return callWith([&](void*) { changes.push_back(gChanges); }); };
    ASSERT_FALSE(runPanel({
        selectField(filter->scale),
        typeText("2.00005\r"),
        note(),
        selectField(filter->scale),
        typeText("2.5\r"),
        note(),
        selectField(filter->scale),
        typeText("2.5\r"),
        note(),
        continueByKey(),
    }));
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(filter->scale->value, 2.5);
}

TEST_F(NumberTyping, TabGoesToTheNextNumberThatIsNotGhostedWrappingAround) {
    struct Case {
        const char* name;
        bool clipOn;
        NumberField from, to;
    };
    // With CLIP off both clipping levels are ghosted, so Tab from whiteProp has nothing after it
    // and wraps to SCALE; with CLIP on the same key goes to clipSoft.
    const Case cases[] = {
        {"next in the list", false, &GrainFilter::redConst, &GrainFilter::redProp},
        {"last active number wraps, ghosted levels skipped", false, &GrainFilter::whiteProp, &GrainFilter::scale},
        {"last number wraps", true, &GrainFilter::clipLevel, &GrainFilter::scale},
        {"into the clipping levels", true, &GrainFilter::whiteProp, &GrainFilter::clipSoft},
    };
    for (const Case& c : cases) {
        // Set before the panel opens, so each case needs a run of its own.
        filter->clip->state = c.clipOn ? kButtonOn : 0;
        // Decided while the panel is open, since closing destroys the fields. The step also asks
        // for a non-null focus, or a missing focus and a missing field would count as equal.
        bool focusedThere = false;
        PanelNumber* to = number(c.to);
        ASSERT_FALSE(runPanel({
            selectField(number(c.from)),
            typeText("\t"),
            callWith([&](void*) { focusedThere = GetFocus() && GetFocus() == fieldOf(to); }),
            continueByKey(),
        })) << c.name;
        EXPECT_TRUE(focusedThere) << c.name;
    }
}

// A click on "Do not apply" ghosts the number being typed into: the field
// loses the focus at once, and what is typed next reaches no number.
TEST_F(NumberTyping, ANumberGhostedWhileTypedIntoLosesTheFocus) {
    HWND focusAfter = nullptr;
    HWND field = nullptr;
    ASSERT_FALSE(runPanel({
        selectField(filter->redConst),
        clickChoice(4),
        callWith([&](void*) {
            focusAfter = GetFocus();
            field = fieldOf(filter->redConst);
        }),
        typeText("9\r"),
        clickChoice(1),
        continueByKey(),
    }));
    // Without this check a null field would differ from whatever has the focus, and the next line
    // would prove nothing.
    EXPECT_NE(field, nullptr);
    EXPECT_NE(focusAfter, field);
    EXPECT_EQ(filter->redConst->value, 4.0);
}

// Puts red in the highest of the three bytes, so 98, 98, 98 gives 0x626262. The Windows RGB macro
// puts red in the lowest.
constexpr uint32_t rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

TEST_F(NumberTyping, AnimatedOrGhostedNumbersAreDimmedAndRefuseTypingAndDragging) {
    filter->scale->animationMode = kAnimateLinear;  // as a loaded block sets it
    plughost::WindowPicture picture;
    double afterDrag = 0;
    ASSERT_FALSE(runPanel({
        plughost::captureInto(picture),
        selectField(filter->scale),
        typeText("7\r"),
        selectField(filter->clipSoft),
        typeText("7\r"),  // ghosted: CLIP is off
        callWith([&](void*) {
            dragAcross(filter->scale, {400});
            dragAcross(filter->clipSoft, {400});
            afterDrag = filter->scale->value;
        }),
        selectField(filter->redConst),
        continueByKey(),
    }));
    EXPECT_EQ(filter->scale->value, 2.0);
    EXPECT_EQ(afterDrag, 2.0);
    EXPECT_EQ(filter->clipSoft->value, 200.0);
    // Dimmed: the read-only field's grey ground and text, the editable one's darker ground and light text.
    EXPECT_GT(fieldPixels(picture, filter->scale, rgb(98, 98, 98)), 500);
    EXPECT_GT(fieldPixels(picture, filter->scale, rgb(120, 120, 120)), 5);
    EXPECT_EQ(fieldPixels(picture, filter->scale, rgb(214, 214, 214)), 0);
    EXPECT_GT(fieldPixels(picture, filter->redConst, rgb(76, 76, 76)), 500);
    EXPECT_GT(fieldPixels(picture, filter->redConst, rgb(214, 214, 214)), 5);
}

TEST_F(NumberTyping, AValueLeftWithoutEnterIsKeptByContinueAndDroppedByCancel) {
    struct Case {
        const char* name;
        std::vector<plughost::UserStep> close;
        double value;
    };
    const Case cases[] = {
        {"Continue", {plughost::pressContinue()}, 9.0},
        {"backquote", {continueByKey()}, 9.0},
        // CLIP is off, so CLIP_SOFT is ghosted: its field still passes the backquote on.
        {"backquote in a read-only field", {selectField(filter->clipSoft), continueByKey()}, 9.0},
        {"Cancel", {plughost::pressCancel()}, 4.0},
    };
    for (const Case& c : cases) {
        filter->redConst->value = 4.0;
        double beforeClosing = 0;
        std::vector<plughost::UserStep> steps{
            selectField(filter->redConst),
            typeText("9"),
            callWith([&](void*) { beforeClosing = filter->redConst->value; }),
        };
        steps.insert(steps.end(), c.close.begin(), c.close.end());
        ASSERT_FALSE(runPanel(std::move(steps))) << c.name;
        EXPECT_EQ(beforeClosing, 4.0) << c.name << ": the field's own notifications commit nothing";
        EXPECT_EQ(filter->redConst->value, c.value) << c.name;
    }
}

}  // namespace
}  // namespace grain_window_testing
