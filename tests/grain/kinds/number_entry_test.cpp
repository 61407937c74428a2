// Typed text and drag steps turned into a number's value.
#include "tests/grain/controls/control_fixture.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "grain/kinds/number_entry.h"

using namespace control_testing;

namespace {

class NumberEntry : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        plain = createNumber("PLAIN", 0, 0, panel);
        whole = createNumber("WHOLE", 0, 0, panel);
        percent = createPercentNumber("PERCENT", 0, 0, panel);
        clamped = createNumber("CLAMPED", 0, 0, panel);
        ASSERT_TRUE(plain && whole && percent && clamped);
        whole->displayFormat = kFormatWhole;
        // CLIP_LEVEL: entry 0 to 256, drag 0 to 255, whole numbers.
        clamped->displayFormat = kFormatWhole;
        clamped->entryMinimum = 0.0;
        clamped->entryMaximum = 256.0;
        clamped->clampEntryMinimum = clamped->clampEntryMaximum = 1;
        clamped->dragMaximum = 255.0;
    }
    PanelNumber* plain = nullptr;
    PanelNumber* whole = nullptr;
    PanelNumber* percent = nullptr;
    PanelNumber* clamped = nullptr;
};

TEST_F(NumberEntry, TypedTextCommitsItsLongestLeadingNumber) {
    struct Case {
        const PanelNumber* number;
        const char* text;
        double value;
    } const cases[] = {
        {plain, "1.25", 1.25},
        {plain, "  3", 3.0},  // the field's own text starts with two blanks
        {plain, "-4.5e1xyz", -45.0},
        {plain, "7e", 7.0},  // an exponent without digits is not part of it
        {plain, "7e+", 7.0},
        {plain, ".5", 0.5},
        {plain, "5.", 5.0},
        {plain, "+2", 2.0},
        {plain, "1.2.3", 1.2},
        {plain, "0x10", 0.0},  // decimal only
        {plain, "inf", 0.0},
        {plain, "nan", 0.0},
        {plain, "abc", 0.0},  // not a number: 0
        {plain, "", 0.0},
        {plain, nullptr, 0.0},
        {plain, "-", 0.0},
        {plain, ".", 0.0},
        {plain,
         "\xe9\xff"
         "12",
         0.0},                      // bytes beyond ASCII are not digits
        {plain, "1e999", DBL_MAX},  // beyond the double range: the largest of its sign
        {plain, "-1e999", -DBL_MAX},
        {plain, "1e-999", 0.0},
        {whole, "2.5", 3.0},  // floor(x + 0.5)
        {whole, "-2.5", -2.0},
        {whole, "2.49", 2.0},
        {percent, "50", 0.5},
        {percent, "  25.0%", 0.25},
        {percent, "150", 1.5},    // a percent number's entry is not clamped
        {clamped, "300", 256.0},  // the entry maximum, not the drag one
        {clamped, "-7", 0.0},
        {clamped, "255.6", 256.0},
        {clamped, "abc", 0.0},
        {clamped, "1e999", 256.0},
    };
    for (const Case& c : cases) {
        double value = typedValue(*c.number, c.text);
        EXPECT_EQ(value, c.value) << (c.text ? c.text : "(null)");
    }
}

TEST_F(NumberEntry, OnlyTheFirst63CharactersAreRead) {
    std::string text(62, '0');
    text += "12345";  // characters 63 and after are not read
    EXPECT_EQ(typedValue(*plain, text.c_str()), 1.0);
    std::string long_(200, '9');
    EXPECT_EQ(typedValue(*plain, long_.c_str()), std::pow(10.0, 63) - 1);
    EXPECT_EQ(typedValue(*clamped, long_.c_str()), 256.0);
}

TEST(NumberCommit, ChangesBelowATenThousandthDoNotCount) {
    EXPECT_FALSE(committedValueChanged(2.0, 2.0));
    EXPECT_FALSE(committedValueChanged(2.0, 2.00009));
    EXPECT_TRUE(committedValueChanged(2.0, 2.0002));
    EXPECT_TRUE(committedValueChanged(2.0, 1.9998));
}

TEST_F(NumberEntry, DragStepsAreHeldWithinTheDragBounds) {
    struct Case {
        PanelNumber* number;
        double start, step;
        int pixels;
        double value;
        bool refresh;
    } const cases[] = {
        {plain, 1.0, 0.05, 10, 1.5, true},          {plain, 1.0, 0.05, -4, 0.8, true},
        {plain, 100.0, 0.05, 3, 100.0, false},  // at the maximum: nothing changes, no refresh
        {plain, 0.0, 0.05, -3, 0.0, false},         {plain, 99.99, 0.05, 1, 100.0, true},
        {plain, 1.0, 0.000001, 5, 1.000005, false},  // too small a change to show
        {clamped, 250.0, 0.025, 400, 255.0, true},   // the drag maximum, not the entry one
        {percent, 0.5, 0.005, 200, 1.0, true},
    };
    for (const Case& c : cases) {
        c.number->value = c.start;
        c.number->dragStep = c.step;
        EXPECT_EQ(dragNumber(*c.number, c.pixels), c.refresh) << c.start << " + " << c.pixels;
        EXPECT_NEAR(c.number->value, c.value, 1e-12) << c.start << " + " << c.pixels;
    }
    plain->clampDragMaximum = 0;
    plain->value = 100.0;
    plain->dragStep = 0.05;
    EXPECT_TRUE(dragNumber(*plain, 10));
    EXPECT_NEAR(plain->value, 100.5, 1e-12);
}

TEST(DragCursor, StraysBeyondColumns520And120) {
    for (int x : {121, 120, 320, 519, 520}) EXPECT_FALSE(dragCursorStrayed(x)) << x;
    for (int x : {119, 0, -5, 521, 1000}) EXPECT_TRUE(dragCursorStrayed(x)) << x;
}

}  // namespace
