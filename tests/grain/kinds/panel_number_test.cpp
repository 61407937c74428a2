// Numbers: creation defaults, value text, copy, set time, close and reset.
#include "tests/grain/controls/control_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"

using namespace control_testing;

namespace {

// Checks number controls from creation to close: their defaults, the text shown for a value, the
// fields a copy takes, and the evaluation at a given time. A number holds a base value, which the
// user sets, and a current value, which setPanelTime writes for the panel's numbers. Copy and
// close are reached through the control's header, as for other kinds. The last test needs no
// panel, since it just maps animation mode codes to keywords and to the inputs a mode uses.
class PanelNumbers : public PanelTest {};

// Returning a std::string copies the characters, so comparisons work on contents and the text
// outlives the object it came from.
std::string text(const PanelNumber& number) { return numberValueText(number).text; }

}  // namespace

TEST_F(PanelNumbers, PlainAndPercentDefaults) {
    PanelNumber* plain = createNumber("PLAIN", -5, 300, panel);
    PanelNumber* percent = createPercentNumber("PERCENT", 0, 0, panel);
    ASSERT_TRUE(plain && percent);
    // Holds just what differs between the two constructors. A percent number works on a scale
    // where 1.0 means 100%, so its drag step and drag maximum are smaller: 0.005 and 1.0 instead
    // of 0.05 and 100.0.
    struct Expected {
        const PanelNumber* number;
        double dragStep, dragMaximum;
        uint8_t format;
    };
    for (const Expected& e :
         {Expected{plain, 0.05, 100.0, kFormatFixed}, Expected{percent, 0.005, 1.0, kFormatPercent}}) {
        const PanelNumber& n = *e.number;
        EXPECT_EQ(n.value, 0.5);
        EXPECT_EQ(n.currentValue, 0.5);
        EXPECT_EQ(n.dragStep, e.dragStep);
        EXPECT_EQ(n.entryMinimum, 0.0);
        // The entry maximum stays 100.0 for the percent number too; it has no effect by default
        // because both entry clamps are off.
        EXPECT_EQ(n.entryMaximum, 100.0);
        EXPECT_EQ(n.dragMinimum, 0.0);
        EXPECT_EQ(n.dragMaximum, e.dragMaximum);
        EXPECT_EQ(n.linearRate, 0.0);
        EXPECT_EQ(n.randomLow, 0.5);
        EXPECT_EQ(n.randomHigh, 0.5);
        EXPECT_STREQ(n.firstReference, "(none)");
        EXPECT_STREQ(n.secondReference, "(none)");
        EXPECT_EQ(n.fieldWidth, 75);
        EXPECT_EQ(n.fieldHeight, 16);
        EXPECT_EQ(n.randomSeed, 1234);
        EXPECT_EQ(n.decimals, 3);
        EXPECT_EQ(n.animationMode, kAnimateFixed);
        EXPECT_EQ(n.displayFormat, e.format);
        EXPECT_EQ(n.dragButtonShown, 1);
        EXPECT_EQ(n.clampEntryMinimum + n.clampEntryMaximum, 0);
        // Both drag clamps start switched on, so the sum is 2, while typed entries start
        // unclamped.
        EXPECT_EQ(n.clampDragMinimum + n.clampDragMaximum, 2);
        EXPECT_EQ(n.labelColour.red + n.labelColour.green + n.labelColour.blue, 0);
        EXPECT_EQ(n.common.tabGroup, 1);
        EXPECT_EQ(n.editing.fieldId, kNumberFieldIdAfterReset);
        EXPECT_EQ(n.editing.label, nullptr);
        EXPECT_EQ(n.editing.fieldWindow, nullptr);
        const PanelControl* header = headerOf(&n.common);
        EXPECT_EQ(header->kind, kKindNumber);
        EXPECT_EQ(header->owned, 1);
        EXPECT_EQ(header->saved, 1);
        // The label starts as a copy of the control's name, but it is a separate field that can
        // change later without renaming the control.
        EXPECT_STREQ(n.label, header->name);
    }
    EXPECT_EQ(plain->common.x, -5);
    EXPECT_EQ(plain->common.y, 300);
}

TEST_F(PanelNumbers, ValueTextInEveryDisplayFormat) {
    struct Case {
        uint8_t format;
        uint8_t decimals;
        double value;
        const char* expected;
    };
    // Shown texts start with two spaces. Whole numbers round halves upwards, so 2.5 gives 3 but
    // -2.5 gives -2. The fixed format rounds the stored binary value: -1.005 is held as slightly
    // less in magnitude, which gives -1.00. Percent multiplies by 100 and keeps one decimal, so
    // 0.25 becomes 25.0%. With 40 decimals, the two spaces, the 1 and the point leave room for 26
    // zeros within 30 characters.
    const Case cases[] = {
        {kFormatFixed, 3, 0.5, "  0.500"},
        {kFormatFixed, 0, 7.6, "  8"},
        {kFormatFixed, 2, -1.005, "  -1.00"},
        {kFormatWhole, 3, 2.5, "  3"},
        {kFormatWhole, 3, -2.5, "  -2"},
        {kFormatWhole, 3, 249.49, "  249"},
        {kFormatOneDecimal, 3, 0.26, "  0.3"},
        {kFormatOneDecimal, 3, 12.36, "  12.4"},
        {kFormatPercent, 3, 1.0, "  100.0%"},
        {kFormatPercent, 3, 0.25, "  25.0%"},
        {kFormatPercent, 3, 0.02, "  2.0%"},
        // the text is cut to 30 characters
        {kFormatFixed, 40, 1.0, "  1.00000000000000000000000000"},
        {kFormatOneDecimal, 3, 1e40, "  1000000000000000030378602842"},
        // whole numbers beyond 32 bits show the end of the range; NaN shows 0
        {kFormatWhole, 3, 1e12, "  2147483647"},
        {kFormatWhole, 3, -1e12, "  -2147483648"},
        {kFormatWhole, 3, std::numeric_limits<double>::quiet_NaN(), "  0"},
        // a format of no kind shows nothing
        {9, 3, 1.0, ""},
    };
    // One number serves all cases, so a case must set the format, the decimals and the value;
    // anything left out would carry over from the case before.
    PanelNumber* number = createNumber("N", 0, 0, panel);
    for (const Case& c : cases) {
        number->displayFormat = c.format;
        number->decimals = c.decimals;
        number->value = c.value;
        // The format is an 8-bit integer, which a stream would print as a character without the
        // cast.
        EXPECT_EQ(text(*number), c.expected) << "format " << int(c.format) << " value " << c.value;
        EXPECT_LE(text(*number).size(), 30u);
    }
}

TEST_F(PanelNumbers, CopyTakesExactlyTheValueFields) {
    PanelNumber* source = createNumber("SOURCE", 1, 2, panel);
    // A percent number as destination starts with another format, drag step and drag maximum than
    // a plain one, so these fields must really be overwritten to match.
    PanelNumber* destination = createPercentNumber("DESTINATION", 3, 4, panel);
    // The numeric values are all different, so two fields swapped in the copy would be noticed.
    source->value = 1.5;
    source->currentValue = 2.5;
    source->dragStep = 3.5;
    source->entryMinimum = 4.5;
    source->entryMaximum = 5.5;
    source->dragMinimum = 6.5;
    source->dragMaximum = 7.5;
    source->linearRate = 8.5;
    source->randomLow = 9.5;
    source->randomHigh = 10.5;
    source->randomSeed = 77;
    source->decimals = 5;
    source->displayFormat = kFormatWhole;
    source->animationMode = kAnimateSeparation;
    // The four clamp flags are set to the opposite of their defaults; left as they were, they
    // would match in the destination even without a copy.
    source->clampEntryMinimum = 1;
    source->clampEntryMaximum = 1;
    source->clampDragMinimum = 0;
    source->clampDragMaximum = 0;
    std::strcpy(source->firstReference, "Null (1)");
    std::strcpy(source->secondReference, "Camera");
    std::strcpy(source->label, "source label");
    source->labelColour = PanelColour{1, 2, 3};
    source->fieldWidth = 99;
    source->fieldHeight = 33;
    source->dragButtonShown = 0;
    source->common.ghosted = 1;
    destination->common.ghosted = 0;
    std::strcpy(destination->label, "kept");

    // The source's header comes first, the destination's second; the operation is the one of the
    // source's kind.
    headerOf(&source->common)->operations.copy(headerOf(&source->common), headerOf(&destination->common));

    const PanelNumber& d = *destination;
    EXPECT_EQ(d.value, 1.5);
    EXPECT_EQ(d.currentValue, 2.5);
    EXPECT_EQ(d.dragStep, 3.5);
    EXPECT_EQ(d.entryMinimum, 4.5);
    EXPECT_EQ(d.entryMaximum, 5.5);
    EXPECT_EQ(d.dragMinimum, 6.5);
    EXPECT_EQ(d.dragMaximum, 7.5);
    EXPECT_EQ(d.linearRate, 8.5);
    EXPECT_EQ(d.randomLow, 9.5);
    EXPECT_EQ(d.randomHigh, 10.5);
    EXPECT_EQ(d.randomSeed, 77);
    EXPECT_EQ(d.decimals, 5);
    EXPECT_EQ(d.displayFormat, kFormatWhole);
    EXPECT_EQ(d.animationMode, kAnimateSeparation);
    EXPECT_EQ(d.clampEntryMinimum + d.clampEntryMaximum, 2);
    EXPECT_EQ(d.clampDragMinimum + d.clampDragMaximum, 0);
    EXPECT_STREQ(d.firstReference, "Null (1)");
    EXPECT_STREQ(d.secondReference, "Camera");
    // not copied: looks, size, label, ghosting, position
    EXPECT_STREQ(d.label, "kept");
    EXPECT_EQ(d.labelColour.red + d.labelColour.green + d.labelColour.blue, 0);
    EXPECT_EQ(d.fieldWidth, 75);
    EXPECT_EQ(d.fieldHeight, 16);
    EXPECT_EQ(d.dragButtonShown, 1);
    EXPECT_EQ(d.common.ghosted, 0);
    EXPECT_EQ(d.common.x, 3);
    EXPECT_STREQ(headerOf(&d.common)->name, "DESTINATION");
}

TEST_F(PanelNumbers, CopyToAnotherKindWritesNothing) {
    PanelNumber* number = createNumber("N", 0, 0, panel);
    PanelButton* box = createCheckBox("B", 0, 0, panel);
    box->state = kButtonOn;
    // A snapshot of the whole button catches a write to any of its fields, including a number's
    // values landing on unrelated button data. The copy therefore has to check the destination's
    // kind before it writes.
    PanelButton before = *box;
    headerOf(&number->common)->operations.copy(headerOf(&number->common), headerOf(&box->common));
    EXPECT_EQ(std::memcmp(&before, box, sizeof before), 0);
}

TEST_F(PanelNumbers, SetTimeGivesEveryNumberItsBaseValueWhateverItsMode) {
    PanelNumber* random = createNumber("RANDOM", 0, 0, panel);
    // Created between the two numbers, so that setting the time has to pass over a control of
    // another kind and still reach both.
    PanelButton* box = createCheckBox("BOX", 0, 0, panel);
    PanelNumber* following = createNumber("XPOS", 0, 0, panel);
    random->animationMode = kAnimateRandom;
    random->randomLow = 0.0;
    random->randomHigh = 10.0;
    // Lies inside the random range of 0 to 10 but must come back exactly at all four times, which
    // a drawn value would not do.
    random->value = 3.0;
    following->animationMode = kAnimateXPosition;
    // Names an item that is not there; the number falls back to its base value of -4 instead of
    // failing.
    std::strcpy(following->firstReference, "No Such Item");
    following->value = -4.0;
    box->state = kButtonChecked;
    for (double time : {0.0, 1.5, -20.0, 1e9}) {
        // Puts a wrong value in place before each call, so a result left from the previous time
        // cannot pass for a fresh one.
        random->currentValue = following->currentValue = 99.0;
        setPanelTime(panel, time);
        EXPECT_EQ(random->currentValue, 3.0);
        EXPECT_EQ(following->currentValue, -4.0);
        EXPECT_EQ(random->value, 3.0);
    }
    EXPECT_EQ(box->state, kButtonChecked);
    // Without a panel the call must simply return.
    setPanelTime(nullptr, 0.0);
}

TEST_F(PanelNumbers, CloseDestroysTheLabelAndResetsButKeepsTheValues) {
    PanelNumber* number = createNumber("N", 0, 0, panel);
    // Takes the place of the label made at lay-out, which the number has to destroy on close.
    number->editing.label = commonOf(createAuxiliaryProbe(panel, "N_label", &log));
    PanelControl* header = headerOf(&number->common);
    header->laidOut = 1;
    header->shown = 1;
    header->left = header->top = 5;
    number->editing.dragging = 1;
    // Any id other than the reset value would do; it shows that close really rewrites the field.
    number->editing.fieldId = 12;
    number->value = 42.0;
    header->operations.close(header);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy N_label"}));
    // Close removes the label but leaves the number itself in the panel, ready to be laid out
    // again.
    EXPECT_EQ(listNames(panel), (std::vector<std::string>{"N"}));
    EXPECT_EQ(number->editing.label, nullptr);
    EXPECT_EQ(number->editing.dragging, 0);
    EXPECT_EQ(number->editing.fieldId, kNumberFieldIdAfterReset);
    EXPECT_EQ(header->laidOut, 0);
    EXPECT_EQ(header->shown, 0);
    EXPECT_EQ(header->left, -1);
    // The value belongs to the user's settings and not to the lay-out, so it must survive closing
    // and reopening the panel.
    EXPECT_EQ(number->value, 42.0);
}

TEST(AnimationModes, KeywordsByCode) {
    EXPECT_EQ(animationKeyword(kAnimateFixed), "FIXED");
    EXPECT_EQ(animationKeyword(kAnimateOriginDistance), "ORIGIN_DIST");
    EXPECT_EQ(animationKeyword(kAnimateAverageScale), "AVESCALE");
    EXPECT_EQ(animationKeyword(kAnimateRandom), "RANDOM");
    // Codes without a mode of their own read as FIXED, so a stray code from 12 up to the largest
    // byte still yields a valid keyword.
    EXPECT_EQ(animationKeyword(12), "FIXED");
    EXPECT_EQ(animationKeyword(255), "FIXED");
    // Position modes need one item and separation needs two. Linear and random work from the base
    // value, while a scale mode takes its number from an item and ignores that value.
    EXPECT_TRUE(modeUsesFirstReference(kAnimateXPosition) && modeUsesFirstReference(kAnimateSeparation));
    EXPECT_FALSE(modeUsesFirstReference(kAnimateLinear) || modeUsesFirstReference(kAnimateFixed));
    EXPECT_TRUE(modeUsesValue(kAnimateFixed) && modeUsesValue(kAnimateLinear) && modeUsesValue(kAnimateRandom));
    EXPECT_FALSE(modeUsesValue(kAnimateZScale));
    EXPECT_TRUE(modeUsesSecondReference(kAnimateSeparation));
}
