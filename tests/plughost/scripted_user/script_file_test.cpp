// A scripted user's steps read from text.
#include <gtest/gtest.h>

#include "plughost/scripted_user/script_file.h"

namespace {

using plughost::UserAct;
using plughost::UserStep;

// The script mixes line endings, leading spaces, a comment, a blank line and a last line with no
// newline, none of which may upset the steps.
TEST(UserScript, EachLineIsAStep) {
    std::vector<UserStep> steps;
    std::string error;
    ASSERT_TRUE(
        plughost::parseUserScript("# switch to degrain and type a size\n"
                                  "click 295 131\r\n"
                                  "\n"
                                  "  type 2.5\\n\n"
                                  "type a\\tb\\\\c\\r\n"
                                  "type\n"
                                  "key tab\n"
                                  "key 27\n"
                                  "move 5 -6\n"
                                  "drag 300 160 310 160\n"
                                  "wait 2\n"
                                  "continue\n"
                                  "cancel",
                                  steps, error))
        << error;
    // Thirteen lines give twelve steps: the comment and the blank line give none, and "wait 2"
    // gives two, one for each tick.
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].act, UserAct::Click);
    EXPECT_EQ(steps[0].x, 295);
    EXPECT_EQ(steps[0].y, 131);
    // A written \n becomes a carriage return, the same character that \r gives.
    EXPECT_EQ(steps[1].text, "2.5\r");
    EXPECT_EQ(steps[2].text, "a\tb\\c\r");
    EXPECT_EQ(steps[3].text, "");
    // A key can be given by name or by number; tab is stored as its code, 9.
    EXPECT_EQ(steps[4].key, 9u);
    EXPECT_EQ(steps[5].key, 27u);
    EXPECT_EQ(steps[6].act, UserAct::Move);
    EXPECT_EQ(steps[6].y, -6);
    EXPECT_EQ(steps[7].act, UserAct::Drag);
    EXPECT_EQ(steps[7].toX, 310);
    EXPECT_EQ(steps[8].act, UserAct::Call);
    // The second tick of "wait 2", which puts continue at index 10 and cancel at 11.
    EXPECT_EQ(steps[9].act, UserAct::Call);
    EXPECT_FALSE(plughost::closesPanel(steps[0]));
    EXPECT_TRUE(plughost::closesPanel(steps[10]));
    EXPECT_TRUE(plughost::closesPanel(steps[11]));
}

// Bytes by their hexadecimal value, named keys, and the answers the host's
// file requests give.
TEST(UserScript, BytesKeysAndFileAnswers) {
    std::vector<UserStep> steps;
    std::string error;
    ASSERT_TRUE(
        plughost::parseUserScript("type \\x00a\\xfF\\x7\\xg1\n"
                                  "key escape\nkey backquote\nkey left\nkey down\n"
                                  "file C:\\settings dir\\a.grain\n"
                                  "file\n",
                                  steps, error))
        << error;
    ASSERT_EQ(steps.size(), 7u);
    // The explicit length 3 is needed because the text starts with a zero byte, which would
    // otherwise end it. \x takes exactly two hexadecimal digits in either case: \xfF is one byte,
    // while \x7 and \xg1 lose only their backslash.
    EXPECT_EQ(steps[0].text, std::string("\0a\xff", 3) + "x7xg1");  // an incomplete \x stands for x
    // Named keys are stored as Windows virtual-key codes.
    EXPECT_EQ(steps[1].key, 0x1Bu);
    EXPECT_EQ(steps[2].key, 0xC0u);
    EXPECT_EQ(steps[3].key, 0x25u);
    EXPECT_EQ(steps[4].key, 0x28u);
    EXPECT_EQ(steps[5].act, UserAct::ChooseFile);
    // Backslashes and spaces in a path stay as written; the escapes of a type step are not
    // applied, or \a and \s would be at risk.
    EXPECT_EQ(steps[5].text, "C:\\settings dir\\a.grain");
    EXPECT_EQ(steps[6].act, UserAct::ChooseFile);
    EXPECT_EQ(steps[6].text, "");
}

TEST(UserScript, AWrongLineIsNamed) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"click 1", "line 1: click takes X Y"},
        {"\nclick 1 2 3", "line 2: click takes X Y"},
        {"drag 1 2 3", "line 1: drag takes X Y TOX TOY"},
        {"key home", "line 1: key takes enter, tab, escape, backquote, left, up, right, down or a key code"},
        {"key 300", "line 1: key takes enter, tab, escape, backquote, left, up, right, down or a key code"},
        {"wait -1", "line 1: wait takes a number of ticks"},
        {"continue now", "line 1: continue takes nothing"},
        {"# fine\npaint 3", "line 2: unknown step 'paint'"},
    };
    for (const Case& c : cases) {
        std::vector<UserStep> steps;
        std::string error;
        EXPECT_FALSE(plughost::parseUserScript(c.text, steps, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
