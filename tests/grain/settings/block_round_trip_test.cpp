// Saved blocks read back to the same values and saved again to the same
// bytes, in both load modes, padding byte included.
#include "tests/grain/settings/block_fixture.h"

#include <cstring>

#include "grain/kinds/panel_button.h"
#include "grain/kinds/panel_number.h"
#include "grain/kinds/panel_radio.h"

using namespace block_testing;

namespace {

// Saves the panel's block, overwrites the controls, loads the block and checks that the saved
// settings come back. Both tests run this cycle in byte mode and in line mode. Changing the
// controls between save and load matters, because a load that did nothing would otherwise pass.
class BlockRoundTrip : public BlockTest {
protected:
    void changeEveryControl() {
        apply->selection = 4;
        animate->state = 0;
        clip->state = kButtonChecked;
        // In separation mode the block carries two references and no VALUE line, so a load does
        // not bring 37.125 back.
        scale->value = 37.125;
        scale->animationMode = kAnimateSeparation;
        std::strcpy(scale->firstReference, "Null (1)");
        std::strcpy(scale->secondReference, "Light 2");
        redProp->value = 0.375;
        redProp->animationMode = kAnimateRandom;
        redProp->randomLow = -1.5;
        redProp->randomHigh = 8.25;
        // Before padding these lines take 501 bytes: 48 for BEGIN and VERSION, 53 for APPLY, 93
        // for SCALE, 76 for ANIMATE, 131 for R_PROP, 71 for CLIP and 29 for END.
        redProp->randomSeed = -9021;  // with these values the lines take an odd count of bytes
    }
    void restoreDefaults() {
        apply->selection = 1;
        animate->state = kButtonOn;
        clip->state = 0;
        scale->value = 2.0;
        scale->animationMode = kAnimateFixed;
        std::strcpy(scale->firstReference, "(none)");
        std::strcpy(scale->secondReference, "(none)");
        redProp->value = 0.5;
        redProp->animationMode = kAnimateFixed;
        redProp->randomLow = redProp->randomHigh = 0.5;
        redProp->randomSeed = 1234;
    }
};

}  // namespace

TEST_F(BlockRoundTrip, SaveLoadSaveGivesTheSameBytes) {
    for (bool changed : {false, true}) {
        for (int mode : kBothModes) {
            if (changed) changeEveryControl();
            const std::string first = save();
            restoreDefaults();
            // The default block holds the very values restoreDefaults sets, so one of them is
            // spoiled to show that the load writes it.
            if (!changed) scale->value = 99.0;
            ASSERT_EQ(load(first, mode), nullptr) << modeName(mode);
            EXPECT_EQ(save(), first) << (changed ? "changed, " : "defaults, ") << modeName(mode);
            EXPECT_EQ(first.size() % 2, 0u);
        }
    }
}

TEST_F(BlockRoundTrip, ThePaddingByteReadsBackAsABlankLine) {
    changeEveryControl();
    const std::string block = save();
    const std::vector<std::string> lines = linesOf(block);
    // END is the last line, so the padding byte shows up as the one before it.
    ASSERT_EQ(lines[lines.size() - 2], "") << block.size();
    for (int mode : kBothModes) {
        restoreDefaults();
        EXPECT_EQ(loadWithReport(block, mode), nullptr) << modeName(mode);
        EXPECT_EQ(reported(), "");
        EXPECT_EQ(clip->state, kButtonChecked);
        EXPECT_EQ(redProp->randomSeed, -9021);
        EXPECT_STREQ(scale->secondReference, "Light 2");
    }
}
