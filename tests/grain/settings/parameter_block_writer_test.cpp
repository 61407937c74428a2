// The parameter block as written: every line's text, its zero byte, the
// sub-block of each kind and mode, and the padding to an even length.
#include "tests/grain/settings/block_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "grain/text/block_messages.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/settings/parameter_block_writer.h"
#include "plughost/services/memory_states.h"

using namespace block_testing;
using Lines = std::vector<std::string>;

namespace {

// Saves small panels through saveParameterBlock into an in-memory state and compares the bytes or
// lines handed over with blocks spelled out in full. BlockWriter works on the shared fixture panel
// with its radio, numbers and buttons, while NumberBlock has a panel with a single number, so that
// the length of its one sub-block can be worked out by hand. In both, a test sets control fields
// directly, saves, and splits the result with linesOf, where the padding byte shows up as an empty
// line just before END. Refusals are checked by the message returned and by what had already
// reached the host.
class BlockWriter : public BlockTest {
protected:
    // The lines between VERSION and the padding or END line.
    Lines subBlockLines() {
        // Cuts off BEGIN and VERSION in front and END behind, so the save must give at least three
        // lines. An empty last line is the padding and goes too, which leaves the same lines
        // whatever the parity of the block.
        Lines lines = linesOf(save());
        Lines body(lines.begin() + 2, lines.end() - 1);
        if (!body.empty() && body.back().empty()) body.pop_back();
        return body;
    }
};

// A panel of one number and nothing else.
class NumberBlock : public control_testing::PanelTest {
protected:
    void SetUp() override {
        // The base set-up makes the panel, so it has to run before the instance and the number can
        // refer to it.
        PanelTest::SetUp();
        instance.panel = panel;
        number = createNumber("N", 0, 0, panel);
        ASSERT_NE(number, nullptr);
    }
    std::string save() {
        plughost::MemorySaveState saver(kStateBinary);
        EXPECT_EQ(saveParameterBlock(&instance, saver.state()), nullptr);
        return saver.bytes();
    }
    TestInstance instance{};
    PanelNumber* number = nullptr;
};

}  // namespace

TEST_F(BlockWriter, WritesEverySavedControlInListOrderEachLineWithItsZeroByte) {
    // Starts as a non-null text, so that the null expected at the end shows that the save really
    // assigned a result.
    const char* message = "not called";
    EXPECT_EQ(save(&message), blockOf({"BEGIN KESTOVAN_PLUGIN Speckora",
                                       "VERSION 1.000000",
                                       "  BEGIN RADIO APPLY",
                                       "   SELECTION 1",
                                       "  END RADIO APPLY",
                                       "  BEGIN NUM SCALE",
                                       "   ANIMATE FIXED",
                                       "  VALUE 2.000000",
                                       "  END NUM SCALE",
                                       "  BEGIN BUTTON ANIMATE",
                                       "   CHECKED YES",
                                       "   HIGHLIGHTED YES",
                                       "  END BUTTON ANIMATE",
                                       "  BEGIN NUM R_PROP",
                                       "   ANIMATE FIXED",
                                       "  VALUE 0.500000",
                                       "  END NUM R_PROP",
                                       "  BEGIN BUTTON CLIP",
                                       "   CHECKED NO",
                                       "   HIGHLIGHTED NO",
                                       "  END BUTTON CLIP",
                                       "END KESTOVAN_PLUGIN Speckora"}));
    EXPECT_EQ(message, nullptr);
}

TEST_F(BlockWriter, HandsTheHostOneLineAtATimeWithItsZeroByteCounted) {
    plughost::MemorySaveState saver(kStateLines);
    ASSERT_EQ(saveParameterBlock(&instance, saver.state()), nullptr);
    // The fixture block has an even length, so its 22 lines come without a padding piece; with
    // padding the count would be 23.
    ASSERT_EQ(saver.lines().size(), 22u);
    // The text has 30 characters; the explicit length 31 takes in the literal's own terminator,
    // since a string built from the bare literal would stop before the zero byte and compare
    // unequal.
    EXPECT_EQ(saver.lines().front(), std::string("BEGIN KESTOVAN_PLUGIN Speckora", 31));
    EXPECT_EQ(saver.lines()[3], std::string("   SELECTION 1", 15));
}

TEST_F(BlockWriter, CheckedAndHighlightedBitsAreWrittenApart) {
    const std::pair<uint8_t, Lines> cases[] = {
        {0, {"   CHECKED NO", "   HIGHLIGHTED NO"}},
        {kButtonHighlighted, {"   CHECKED NO", "   HIGHLIGHTED YES"}},
        {kButtonChecked, {"   CHECKED YES", "   HIGHLIGHTED NO"}},
        {kButtonOn | 0x80, {"   CHECKED YES", "   HIGHLIGHTED YES"}},
    };
    for (const auto& [state, expected] : cases) {
        clip->state = state;
        Lines lines = subBlockLines();
        // CLIP is the last sub-block, so the three lines from the end are CHECKED, HIGHLIGHTED and
        // END; the range stops before END.
        EXPECT_EQ(Lines(lines.end() - 3, lines.end() - 1), expected) << int(state);
    }
}

TEST_F(BlockWriter, RadioSelectionIsWrittenAsItsUnsignedValue) {
    apply->selection = 65535;
    EXPECT_EQ(subBlockLines()[1], "   SELECTION 65535");
}

TEST_F(BlockWriter, PanelWithoutControlsWritesItsFrameAndPadding) {
    PluginPanel* empty = CreatePanel("Test", nullptr, 10, 10);
    ASSERT_NE(empty, nullptr);
    TestInstance bare{empty};
    plughost::MemorySaveState saver(kStateBinary);
    EXPECT_EQ(saveParameterBlock(&bare, saver.state()), nullptr);
    // 27 + 17 + 25 bytes: odd, so the padding byte comes before END.
    EXPECT_EQ(saver.bytes(),
              blockOf({"BEGIN KESTOVAN_PLUGIN Test", "VERSION 1.000000", "", "END KESTOVAN_PLUGIN Test"}));
    destroyPanel(empty);
}

TEST_F(BlockWriter, OddLengthGetsOneZeroByteBeforeEnd) {
    clip->state = kButtonChecked;  // CHECKED YES is one byte longer than CHECKED NO
    const std::string block = save();
    EXPECT_EQ(block.size() % 2, 0u);
    const Lines lines = linesOf(block);
    ASSERT_GE(lines.size(), 2u);
    // Without padding this would be the END line of the CLIP sub-block, so an empty text here can
    // only be the extra zero byte.
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "END KESTOVAN_PLUGIN Speckora");
    EXPECT_EQ(std::count(block.begin(), block.end(), '\0'), 22 + 1);  // the lines' and the padding
}

TEST_F(BlockWriter, VersionIsWrittenWithSixDecimalsAndMustBeAboveZero) {
    panel->dataVersion = 2.5f;
    EXPECT_EQ(linesOf(save())[1], "VERSION 2.500000");
    // NaN compares false with everything, so a test for "zero or less" would let it through; the
    // version has to be shown to be above zero.
    for (float version : {0.0f, -1.0f, std::nanf("")}) {
        panel->dataVersion = version;
        const char* message = nullptr;
        // The BEGIN line is already with the host when the version is refused.
        EXPECT_EQ(save(&message), blockOf({"BEGIN KESTOVAN_PLUGIN Speckora"})) << version;
        EXPECT_STREQ(message, kVersionNotPositive) << version;
    }
}

TEST_F(BlockWriter, RefusesNoInstanceAndAnInstanceWithoutPanel) {
    plughost::MemorySaveState saver(kStateBinary);
    EXPECT_STREQ(saveParameterBlock(nullptr, saver.state()), kNoInstanceAtSave);
    struct NotAFilter {
        ControlCommon* first;
    } numberFirst{&scale->common}, nothing{nullptr};
    EXPECT_STREQ(saveParameterBlock(&numberFirst, saver.state()), kInvalidInstanceAtSave);
    EXPECT_STREQ(saveParameterBlock(&nothing, saver.state()), kInvalidInstanceAtSave);
    // All three refusals happen before the first line is handed over, unlike a refused version,
    // which leaves a BEGIN line behind.
    EXPECT_EQ(saver.bytes(), "");
}

TEST_F(NumberBlock, EachAnimationModeWritesItsData) {
    // The fields of all modes are filled at once, so a mode that wrote a line belonging to another
    // would show up in the comparison. The fractions are exact in binary and lose nothing in six
    // decimals.
    number->value = -1.25;
    number->linearRate = 0.125;
    number->randomLow = 3.0;
    number->randomHigh = 10.0;
    number->randomSeed = -42;
    std::strcpy(number->firstReference, "Null (1)");
    std::strcpy(number->secondReference, "Camera");
    const Lines value{"  VALUE -1.250000"};
    const Lines ref1{"   REF1 @Null (1)@"};
    // Modes 12 and 255 have no name of their own and are written like FIXED, value line included.
    // VALUE is indented by two spaces and the other data lines by three.
    const std::pair<uint8_t, Lines> cases[] = {
        {kAnimateFixed, {"   ANIMATE FIXED", value[0]}},
        {kAnimateXPosition, {"   ANIMATE XPOS", ref1[0]}},
        {kAnimateYPosition, {"   ANIMATE YPOS", ref1[0]}},
        {kAnimateZPosition, {"   ANIMATE ZPOS", ref1[0]}},
        {kAnimateOriginDistance, {"   ANIMATE ORIGIN_DIST", ref1[0]}},
        {kAnimateXScale, {"   ANIMATE XSCALE", ref1[0]}},
        {kAnimateYScale, {"   ANIMATE YSCALE", ref1[0]}},
        {kAnimateZScale, {"   ANIMATE ZSCALE", ref1[0]}},
        {kAnimateAverageScale, {"   ANIMATE AVESCALE", ref1[0]}},
        {kAnimateSeparation, {"   ANIMATE SEPARATION", ref1[0], "   REF2 @Camera@"}},
        {kAnimateLinear, {"   ANIMATE LINEAR", value[0], "   LINEAR 0.125000"}},
        {kAnimateRandom,
         {"   ANIMATE RANDOM", value[0], "   LOWRAND 3.000000", "   HIGHRAND 10.000000", "   RANDSEED -42"}},
        {12, {"   ANIMATE FIXED", value[0]}},
        {255, {"   ANIMATE FIXED", value[0]}},
    };
    for (const auto& [mode, data] : cases) {
        number->animationMode = mode;
        Lines expected{"  BEGIN NUM N"};
        expected.insert(expected.end(), data.begin(), data.end());
        expected.push_back("  END NUM N");
        Lines lines = linesOf(save());
        // The same cut as in subBlockLines, but without a check for an empty body, because the
        // number's sub-block is there in each mode.
        Lines body(lines.begin() + 2, lines.end() - 1);
        if (body.back().empty()) body.pop_back();
        EXPECT_EQ(body, expected) << int(mode);
    }
}

TEST_F(NumberBlock, RandomModesSevenLinesDecideThePadding) {
    // The frame of a panel named "Test" takes 69 bytes; a FIXED number's four
    // lines 60, a RANDOM number's seven 119 (with seed 1234) or 120 (12345).
    struct Case {
        uint8_t mode;
        int32_t seed;
        size_t lineCount;
        bool padded;
    };
    // 69 + 60 = 129 is odd and gets padding, 69 + 119 = 188 is even and gets none, and one more
    // digit in the seed makes 189, which is odd again.
    const Case cases[] = {
        {kAnimateFixed, 1234, 4, true},
        {kAnimateRandom, 1234, 7, false},
        {kAnimateRandom, 12345, 7, true},
    };
    for (const Case& c : cases) {
        number->animationMode = c.mode;
        number->randomSeed = c.seed;
        const std::string block = save();
        const Lines lines = linesOf(block);
        EXPECT_EQ(block.size() % 2, 0u) << int(c.mode) << " " << c.seed;
        // The 3 stands for BEGIN, VERSION and END of the frame, so the cases expect 8, 10 and 11
        // lines.
        EXPECT_EQ(lines.size(), 3 + c.lineCount + (c.padded ? 1 : 0)) << int(c.mode) << " " << c.seed;
        EXPECT_EQ(lines[lines.size() - 2].empty(), c.padded) << int(c.mode) << " " << c.seed;
    }
}

// Six decimals while the line stays one the reader takes whole; beyond that
// the shortest digits that read back to the same double.
TEST_F(NumberBlock, ExtremeValuesAreWrittenAsLinesTheReaderTakesWhole) {
    // With six decimals this value would take 309 characters, hence the short form. Index 4 is the
    // VALUE line, after BEGIN, VERSION, BEGIN NUM and ANIMATE.
    number->value = -1e300;
    EXPECT_EQ(linesOf(save())[4], "  VALUE -1e+300");
    number->value = 1e234;
    const std::string value = linesOf(save())[4];
    // 1e234 has 235 digits before the point and 7 characters from the point on, which with the 8
    // of the prefix makes a line of 250 characters that still keeps the long form.
    EXPECT_EQ(value.size(), std::strlen("  VALUE ") + 235 + 7);
    EXPECT_EQ(value.substr(value.size() - 7), ".000000");
}
