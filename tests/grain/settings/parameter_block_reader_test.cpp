// Reading the parameter block: every failure with its report, and the
// tolerant reading of comments, unknown controls and lines in any order, in
// both load modes.
#include "tests/grain/settings/block_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "grain/text/block_messages.h"
#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"
#include "grain/settings/parameter_block_reader.h"
#include "plughost/services/memory_states.h"

using namespace block_testing;

namespace {

// The name matches the one BlockTest gives its panel. The reader compares it with regard to case,
// so changing it in one place alone turns the loads below into kWrongPlugin.
constexpr std::string_view kBegin = "BEGIN KESTOVAN_PLUGIN Speckora";
constexpr std::string_view kVersion = "VERSION 1.000000";
constexpr std::string_view kEnd = "END KESTOVAN_PLUGIN Speckora";

class BlockReader : public BlockTest {};

// One faulty block and its expected outcome: message is the text the load returns, report the
// second line of the error shown to the user. The block is a std::string because it holds zero
// bytes, at which a C string would end.
struct FailureCase {
    const char* what;
    std::string block;
    const char* message;
    std::string report;
};

}  // namespace

TEST_F(BlockReader, EachFailureEndsTheLoadAndIsReportedWithItsLine) {
    const std::string longName(100, 'x');
    // Reading stops at the first fault, so a case may leave out everything after it. Data that
    // ends inside a sub-block is reported by kind: buttons and numbers give kEndOfFileInSubBlock,
    // a radio gives kNoLineOfData. A radio is also stricter about order: SELECTION has to come
    // first and END next, and another line in their place gives kNoSelection or kNoEndToken.
    const FailureCase cases[] = {
        {"no data at all", "", kNoLineOfData, "Line 2: "},
        {"only comments", blockOf({"# saved by hand", "  "}), kNoLineOfData, "Line 4: "},
        {"BEGIN alone", blockOf({"BEGIN"}), kBadToken, "Line 2: BEGIN"},
        {"BEGIN without name", blockOf({"BEGIN KESTOVAN_PLUGIN   "}), kBadToken, "Line 2: BEGIN KESTOVAN_PLUGIN"},
        {"no BEGIN", blockOf({"START KESTOVAN_PLUGIN Speckora", kVersion, kEnd}), kNoBegin,
         "Line 2: START KESTOVAN_PLUGIN Speckora"},
        {"begin in lower case", blockOf({"begin KESTOVAN_PLUGIN Speckora"}), kNoBegin,
         "Line 2: begin KESTOVAN_PLUGIN Speckora"},
        {"other BEGIN", blockOf({"BEGIN OTHER_PLUGIN Speckora", kVersion, kEnd}), kWrongBegin,
         "Line 2: BEGIN OTHER_PLUGIN Speckora"},
        {"other plug-in", blockOf({"BEGIN KESTOVAN_PLUGIN Grainy", kVersion, kEnd}), kWrongPlugin,
         "Line 2: BEGIN KESTOVAN_PLUGIN Grainy"},
        {"plug-in name in other case", blockOf({"  BEGIN KESTOVAN_PLUGIN speckora"}), kWrongPlugin,
         "Line 2:   BEGIN KESTOVAN_PLUGIN speckora"},
        {"report cut to 63 characters", blockOf({"BEGIN KESTOVAN_PLUGIN " + longName}), kWrongPlugin,
         ("Line 2: BEGIN KESTOVAN_PLUGIN " + longName).substr(0, 63)},
        {"ends after BEGIN", blockOf({kBegin}), kNoLineOfData, "Line 3: "},
        {"VERSION without number", blockOf({kBegin, "VERSION"}), kBadToken, "Line 3: VERSION"},
        {"ends after VERSION", blockOf({kBegin, kVersion, "# nothing more"}), kNoLineOfData, "Line 5: "},
        {"ends before END", blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   SELECTION 2", "  END RADIO APPLY"}),
         kNoLineOfData, "Line 7: "},
        {"END alone", blockOf({kBegin, kVersion, "END"}), kBadToken, "Line 4: END"},
        {"BEGIN without control name", blockOf({kBegin, kVersion, "  BEGIN NUM", kEnd}), kBadToken,
         "Line 4:   BEGIN NUM"},

        {"ends inside a button", blockOf({kBegin, kVersion, "  BEGIN BUTTON CLIP", "   CHECKED YES"}),
         kEndOfFileInSubBlock, "Line 6: "},
        {"CHECKED without word", blockOf({kBegin, kVersion, "  BEGIN BUTTON CLIP", "   CHECKED"}), kBadToken,
         "Line 5:    CHECKED"},
        {"HIGHLIGHTED without word", blockOf({kBegin, kVersion, "  BEGIN BUTTON CLIP", "   HIGHLIGHTED "}), kBadToken,
         "Line 5:    HIGHLIGHTED"},
        {"unknown button line", blockOf({kBegin, kVersion, "  BEGIN BUTTON CLIP", "   PRESSED YES"}),
         kUnknownButtonLine, "Line 5:    PRESSED YES"},
        {"button END without name", blockOf({kBegin, kVersion, "  BEGIN BUTTON CLIP", "  END BUTTON"}), kBadToken,
         "Line 5:   END BUTTON"},
        {"button END naming another", blockOf({kBegin, kVersion, "  BEGIN BUTTON CLIP", "  END BUTTON ANIMATE"}),
         kWrongEndName, "Line 5:   END BUTTON ANIMATE"},

        {"ends inside a number", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "   ANIMATE FIXED"}),
         kEndOfFileInSubBlock, "Line 6: "},
        {"ANIMATE without word", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "   ANIMATE"}), kBadToken,
         "Line 5:    ANIMATE"},
        {"VALUE without number", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "  VALUE"}), kBadToken,
         "Line 5:   VALUE"},
        {"LINEAR without number", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "   LINEAR"}), kBadToken,
         "Line 5:    LINEAR"},
        {"LOWRAND without number", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "   LOWRAND"}), kBadToken,
         "Line 5:    LOWRAND"},
        {"HIGHRAND without number", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "   HIGHRAND"}), kBadToken,
         "Line 5:    HIGHRAND"},
        {"RANDSEED without number", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "   RANDSEED"}), kBadToken,
         "Line 5:    RANDSEED"},
        {"number END without name", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "  END NUM"}), kBadToken,
         "Line 5:   END NUM"},
        {"number END naming another", blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "  END NUM R_PROP"}),
         kWrongEndName, "Line 5:   END NUM R_PROP"},

        {"ends inside a radio", blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY"}), kNoLineOfData, "Line 5: "},
        {"ends before the radio's END", blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   SELECTION 2"}),
         kNoLineOfData, "Line 6: "},
        {"radio without SELECTION", blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   VALUE 2"}), kNoSelection,
         "Line 5:    VALUE 2"},
        {"SELECTION without number", blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   SELECTION"}), kBadToken,
         "Line 5:    SELECTION"},
        {"radio without END", blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   SELECTION 2", "   SELECTION 3"}),
         kNoEndToken, "Line 6:    SELECTION 3"},
        {"radio END without name", blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   SELECTION 2", "  END RADIO"}),
         kBadToken, "Line 6:   END RADIO"},
        {"radio END naming another",
         blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   SELECTION 2", "  END RADIO CLIP"}), kWrongEndName,
         "Line 6:   END RADIO CLIP"},
    };
    for (const FailureCase& c : cases) {
        // The two modes have to count lines alike, so one expected report serves both forms of the
        // same block.
        for (int mode : kBothModes) {
            EXPECT_STREQ(loadWithReport(c.block, mode), c.message) << c.what << ", " << modeName(mode);
            // Since reported joins the two message lines, this also checks that the text shown to
            // the user is the one the load returned.
            EXPECT_EQ(reported(), std::string(c.message) + " | " + c.report) << c.what << ", " << modeName(mode);
        }
    }
}

// Three instances have to be refused: a null pointer, one whose first field designates a number
// instead of a panel, and one whose first field is null.
TEST_F(BlockReader, RefusesNoInstanceAndAnInstanceWithoutPanel) {
    // Saved from the fixture's own panel, so that a refusal is due to the instance and not to the
    // data.
    const std::string block = save();
    // Laid out like TestInstance, a single pointer, so the reader can tell the difference only by
    // examining what that pointer designates before using it as a panel.
    struct NotAFilter {
        ControlCommon* first;
    } numberFirst{&scale->common}, nothing{nullptr};
    // One state serves all three attempts, so its read count at the end covers them together.
    plughost::MemoryLoadState state(linesOf(block));
    for (void* which : {static_cast<void*>(nullptr), static_cast<void*>(&numberFirst), static_cast<void*>(&nothing)})
        EXPECT_STREQ(loadParameterBlock(which, state.state(), host.messages()), kInvalidInstanceAtLoad);
    // Zero reads mean that the instance is checked before the first line is fetched.
    EXPECT_EQ(state.readCount(), 0u);
}

// Values go straight into the controls and a failure undoes nothing, not even within the sub-block
// that fails: VALUE 7 is already in SCALE when the LINEAR line after it turns out to lack its
// number.
TEST_F(BlockReader, ValuesReadBeforeAFailureStay) {
    for (int mode : kBothModes) {
        // Both values are put back for each mode, so the second round cannot pass on what the
        // first one loaded.
        apply->selection = 1;
        scale->value = 2.0;
        EXPECT_STREQ(load(blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   SELECTION 3", "  END RADIO APPLY",
                                   "  BEGIN NUM SCALE", "  VALUE 7", "   LINEAR"}),
                          mode),
                     kBadToken);
        EXPECT_EQ(apply->selection, 3) << modeName(mode);
        EXPECT_EQ(scale->value, 7.0) << modeName(mode);
    }
}

// The block names four of the five saved controls. R_PROP is left out and has to keep its 0.5, so
// loading does not reset controls to a default first.
TEST_F(BlockReader, ReadsEveryKindAndLeavesWhatTheBlockDoesNotName) {
    for (int mode : kBothModes) {
        apply->selection = 1;
        scale->value = 2.0;
        // Each button starts opposite to what its CHECKED line says, so the line has to change the
        // state both ways.
        animate->state = kButtonOn;
        clip->state = 0;
        redProp->value = 0.5;
        EXPECT_EQ(load(blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", "   SELECTION 4", "  END RADIO APPLY",
                                "  BEGIN BUTTON ANIMATE", "   CHECKED NO", "   HIGHLIGHTED YES", "  END BUTTON ANIMATE",
                                "  BEGIN BUTTON CLIP", "   CHECKED YES", "   HIGHLIGHTED no", "  END BUTTON CLIP",
                                "  BEGIN NUM SCALE", "  VALUE 12.5", "  END NUM SCALE", kEnd}),
                       mode),
                  nullptr)
            << modeName(mode);
        EXPECT_EQ(apply->selection, 4);
        // CHECKED NO takes the check away and HIGHLIGHTED YES adds the highlight, so the two lines
        // act on separate parts of one state.
        EXPECT_EQ(animate->state, kButtonHighlighted);
        EXPECT_EQ(clip->state, kButtonChecked);  // any word but YES clears
        EXPECT_EQ(scale->value, 12.5);
        EXPECT_EQ(redProp->value, 0.5);
        // A block with its VERSION line loads without a word to the user. As load does not clear
        // the log, the check in the second mode covers both loads.
        EXPECT_TRUE(host.messageLog().empty());
    }
}

// A missing VERSION line is not a failure: the controls are loaded, the result is null, and the
// user gets a warning instead of an error.
TEST_F(BlockReader, BlockWithoutVersionLoadsAndThenWarns) {
    for (int mode : kBothModes) {
        // Needed because load leaves the log alone; without it the second mode would find two
        // warnings where one is expected.
        host.clearMessages();
        EXPECT_EQ(load(blockOf({kBegin, "  BEGIN RADIO APPLY", "   SELECTION 3", "  END RADIO APPLY", kEnd}), mode),
                  nullptr);
        EXPECT_EQ(apply->selection, 3);
        // An ASSERT, since the next line takes the first message and must not run on an empty log.
        ASSERT_EQ(host.messageLog().size(), 1u) << modeName(mode);
        const plughost::Message& warning = host.messageLog()[0];
        EXPECT_EQ(warning.kind, plughost::MessageKind::Warning);
        EXPECT_EQ(warning.line1, "You're running version 1.00 of the Speckora plugin.");
        EXPECT_EQ(warning.line2, "The saved data using this plugin is corrupted, with no version information.");
    }
    // No warning service: the load still succeeds.
    plughost::MemoryLoadState state(linesOf(blockOf({kBegin, kEnd})));
    // BEGIN directly followed by END is the smallest block that loads. It lacks a version, so the
    // reader wants to warn here and has to cope with a null message service.
    EXPECT_EQ(loadParameterBlock(&instance, state.state(), nullptr), nullptr);
}

TEST_F(BlockReader, CommentsAndBlankLinesAnywhereCountInTheLineNumbers) {
    // A comment starts with #, % or / as the first character after any blanks, and the sign may
    // stand alone. Comments and blank lines are placed before BEGIN, between the main lines and
    // inside both kinds of sub-block, even between a radio's SELECTION and END, where no other
    // line is accepted.
    const std::string commented = blockOf({"# saved by hand", kBegin, "", "\t% version follows", kVersion, "  / apply",
                                           "  BEGIN RADIO APPLY", "", "   # between SELECTION and END",
                                           "   SELECTION 2", " \t ", "  END RADIO APPLY", "  BEGIN BUTTON CLIP", "   /",
                                           "   CHECKED YES", "%", "  END BUTTON CLIP", "#", kEnd});
    for (int mode : kBothModes) {
        EXPECT_EQ(loadWithReport(commented, mode), nullptr) << modeName(mode);
        EXPECT_EQ(apply->selection, 2);
        EXPECT_EQ(clip->state, kButtonChecked);
    }
    const std::string failing = blockOf(
        {kBegin, "# note", "", kVersion, "  % c", "  BEGIN BUTTON CLIP", "   / c", "   PRESSED"});
    for (int mode : kBothModes) {
        EXPECT_STREQ(loadWithReport(failing, mode), kUnknownButtonLine);
        EXPECT_EQ(reported(), std::string(kUnknownButtonLine) + " | Line 9:    PRESSED") << modeName(mode);
    }
}

// Lines in the sub-block of an unknown control are passed over without being checked: neither the
// SELECTION without number nor the PRESSED line fails here, though both are errors in the
// sub-block of a known radio or button. Names have to match as a whole, so SCALE_TOO is not taken
// for SCALE. An unknown line outside the sub-blocks is skipped as well.
TEST_F(BlockReader, SubBlocksOfUnknownControlsAreSkippedAnyRecordMayLoad) {
    for (int mode : kBothModes) {
        scale->value = 2.0;
        push->state = 0;
        EXPECT_EQ(
            load(blockOf({kBegin, kVersion, "  BEGIN NUM GONE", "  VALUE 9", "   SELECTION", "  END NUM GONE",
                          "  BEGIN BUTTON SCALE_TOO", "   PRESSED", "  END BUTTON SCALE_TOO",
                          // A push button is not saved, but loads what a block names for it.
                          "  BEGIN BUTTON PUSH", "   CHECKED YES", "  END BUTTON PUSH", "  SOMETHING ELSE", kEnd}),
                 mode),
            nullptr)
            << modeName(mode);
        EXPECT_EQ(scale->value, 2.0);
        // The reader finds a button by its name and does not ask whether saving would have written
        // it.
        EXPECT_EQ(push->state, kButtonChecked);
    }
}

// The END line is recognised by its first two words. The name may be missing, wrong or followed by
// more, unlike the name after BEGIN, which has to be the panel's, or after a control's END, which
// has to repeat the control's.
TEST_F(BlockReader, EndOfThePluginBlockEndsWhateverNameFollows) {
    const std::string_view ends[] = {"END KESTOVAN_PLUGIN", "END KESTOVAN_PLUGIN Grainy",
                                     "END KESTOVAN_PLUGIN Speckora x"};
    for (std::string_view end : ends) {
        for (int mode : kBothModes) {
            // Tells three outcomes apart: 1 means that no radio sub-block was read, 0 that only
            // the one before END was, and 3 that reading went on past END.
            apply->selection = 1;
            // An END line of another kind is skipped; what follows the block's END is never read.
            EXPECT_EQ(
                load(blockOf({kBegin, kVersion, "END OTHER_PLUGIN Speckora", "  BEGIN RADIO APPLY", "   SELECTION 0",
                              "  END RADIO APPLY", end, "  BEGIN RADIO APPLY", "   SELECTION 3", "  END RADIO APPLY"}),
                     mode),
                nullptr)
                << end << ", " << modeName(mode);
            EXPECT_EQ(apply->selection, 0) << end;
        }
    }
}

// The word is compared whole and with regard to case. An unknown one is no error: the load
// succeeds and the number keeps the mode it had.
TEST_F(BlockReader, AnimateWordsSetTheModeAndUnknownWordsKeepIt) {
    const std::pair<std::string_view, uint8_t> words[] = {
        {"FIXED", kAnimateFixed},
        {"XPOS", kAnimateXPosition},
        {"YPOS", kAnimateYPosition},
        {"ZPOS", kAnimateZPosition},
        {"ORIGIN_DIST", kAnimateOriginDistance},
        {"XSCALE", kAnimateXScale},
        {"YSCALE", kAnimateYScale},
        {"ZSCALE", kAnimateZScale},
        {"AVESCALE", kAnimateAverageScale},
        {"SEPARATION", kAnimateSeparation},
        {"LINEAR", kAnimateLinear},
        {"RANDOM", kAnimateRandom},
    };
    for (const auto& [word, mode] : words) {
        // Put back before each word, so the mode set by one word cannot pass for the result of the
        // next.
        scale->animationMode = kAnimateZScale;
        const std::string line = "   ANIMATE " + std::string(word);
        EXPECT_EQ(load(blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", line, "  END NUM SCALE", kEnd}), kStateLines),
                  nullptr);
        EXPECT_EQ(scale->animationMode, mode) << word;
    }
    // A known word in lower case, an unknown word, and a known word with letters added, which
    // would match if only the beginning were compared.
    for (std::string_view word : {"random", "WOBBLE", "RANDOMLY"}) {
        scale->animationMode = kAnimateLinear;
        const std::string line = "   ANIMATE " + std::string(word);
        EXPECT_EQ(load(blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", line, "  END NUM SCALE", kEnd}), kStateLines),
                  nullptr);
        EXPECT_EQ(scale->animationMode, kAnimateLinear) << word;
    }
}

// Lines of a number are independent of each other, so no order may change the result. In the first
// order LINEAR 0.25 follows ANIMATE RANDOM and the mode is still random: the LINEAR line sets the
// rate and leaves the mode to ANIMATE.
TEST_F(BlockReader, NumberLinesInAnyOrderLoadTheSameUnclampedValues) {
    // The last line begins with no known keyword. Inside a number such a line is ignored, whereas
    // inside a button it ends the load with kUnknownButtonLine.
    const std::string_view lines[] = {"   ANIMATE RANDOM", "  VALUE 300",      "   LOWRAND -2.5",
                                      "   HIGHRAND 1e3",   "   RANDSEED 99",   "   LINEAR 0.25",
                                      "   REF1 @Light@",   "   REF2 @Camera@", "   COMMENT-LIKE WORDS ARE IGNORED"};
    // Indices into lines; each row uses all nine once: as listed, reversed and mixed.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1, 0}, {4, 1, 6, 0, 8, 2, 7, 5, 3}};
    for (const auto& order : orders) {
        scale->currentValue = 2.0;
        std::string block = blockOf({kBegin, kVersion, "  BEGIN NUM SCALE"});
        // Blocks can be joined by plain appending because each line carries its own closing zero
        // byte.
        for (int i : order) block += blockOf({lines[i]});
        block += blockOf({"  END NUM SCALE", kEnd});
        EXPECT_EQ(load(block, kStateBinary), nullptr);
        EXPECT_EQ(scale->animationMode, kAnimateRandom);
        EXPECT_EQ(scale->value, 300.0);       // beyond the drag maximum: loading does not clamp
        EXPECT_EQ(scale->currentValue, 2.0);  // until the next set time
        EXPECT_EQ(scale->randomLow, -2.5);
        // The number 1e3 is read with its exponent.
        EXPECT_EQ(scale->randomHigh, 1000.0);
        EXPECT_EQ(scale->randomSeed, 99);
        EXPECT_EQ(scale->linearRate, 0.25);
        EXPECT_STREQ(scale->firstReference, "Light");
        EXPECT_STREQ(scale->secondReference, "Camera");
    }
}

// The reference starts after the first at sign and runs to the next one or to the end of the line,
// so x@a@b@ gives "a". Blanks and tabs between the signs are kept. Without an at sign the
// reference becomes empty, and a name of 150 characters is cut to 127.
TEST_F(BlockReader, ReferencesAreTheTextBetweenAtSigns) {
    const std::string longName(150, 'n');
    const std::pair<std::string, std::string> cases[] = {
        {"   REF1 @Null (1)@", "Null (1)"},
        {"   REF1 Null", ""},
        {"   REF1 @", ""},
        {"   REF1 @@", ""},
        {"   REF1 @Light  ", "Light"},  // no closing at sign: up to the line's (trimmed) end
        {"   REF1 x@a@b@", "a"},
        {"   REF1 @\tTab and  blanks @ tail", "\tTab and  blanks "},
        {"   REF1 @" + longName + "@", longName.substr(0, 127)},
    };
    for (const auto& [line, reference] : cases) {
        // A marker, so that an empty result proves the field was overwritten and not merely left
        // alone.
        std::strcpy(scale->firstReference, "before");
        EXPECT_EQ(load(blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", line, "  END NUM SCALE", kEnd}), kStateLines),
                  nullptr);
        EXPECT_EQ(std::string(scale->firstReference), reference) << line;
    }
}

// The longest leading part that forms a number counts and the rest is dropped, so 1e2x is 100 and
// abc, with no such part, is 0 without an error.
TEST_F(BlockReader, NumbersAreTheTokensLongestValidLeadingPart) {
    // One token is used for both VALUE and RANDSEED. The seed follows the same floating-point
    // reading, then drops the fraction towards zero and stops at the limits of 32 bits: -7.9 gives
    // -7, 1e2x gives 100 and not 1, and 1e20 gives the largest int32_t.
    struct Case {
        const char* token;
        double value;
        int32_t seed;
    };
    const Case cases[] = {
        {"2.5", 2.5, 2},
        {"-7.9", -7.9, -7},
        {"1e2x", 100.0, 100},
        {"abc", 0.0, 0},
        {"+.5", 0.5, 0},
        {"1e20", 1e20, std::numeric_limits<int32_t>::max()},
        {"-1e20", -1e20, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        const std::string value = std::string("  VALUE ") + c.token;
        const std::string seed = std::string("   RANDSEED ") + c.token;
        EXPECT_EQ(
            load(blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", value, seed, "  END NUM SCALE", kEnd}), kStateLines),
            nullptr);
        EXPECT_EQ(scale->value, c.value) << c.token;
        EXPECT_EQ(scale->randomSeed, c.seed) << c.token;
    }
    // Kept out of the table because NaN compares unequal to itself, so EXPECT_EQ could not check
    // it. The value stays NaN, while the seed, which has no such value, becomes 0.
    EXPECT_EQ(load(blockOf({kBegin, kVersion, "  BEGIN NUM SCALE", "  VALUE nan", "   RANDSEED nan", "  END NUM SCALE",
                            kEnd}),
                   kStateLines),
              nullptr);
    EXPECT_TRUE(std::isnan(scale->value));
    EXPECT_EQ(scale->randomSeed, 0);
}

// Here the token is read as an integer, so 2.9 stops at the point and gives 2. What does not fit
// wraps instead of stopping at a limit, unlike a number's seed: 70000 - 65536 = 4464, and -1
// becomes 65535. The result is not held to the radio's five choices either.
TEST_F(BlockReader, SelectionIsTheLeadingIntegerKeptIn16Bits) {
    const std::pair<const char*, uint16_t> cases[] = {
        {"5", 5},   {"+3", 3},     {"7x", 7},
        {"2.9", 2}, {"-1", 65535}, {"70000", 4464},
        {"abc", 0}, {"-", 0},      {"99999999999999999999", 65535},  // the low 16 bits of 10^20 - 1
    };
    for (const auto& [token, selection] : cases) {
        const std::string line = std::string("   SELECTION ") + token;
        EXPECT_EQ(
            load(blockOf({kBegin, kVersion, "  BEGIN RADIO APPLY", line, "  END RADIO APPLY", kEnd}), kStateLines),
            nullptr);
        EXPECT_EQ(apply->selection, selection) << token;
    }
}
