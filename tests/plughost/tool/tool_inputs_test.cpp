// What the tool builds from its command line: sequence names and settings blocks.
#include <gtest/gtest.h>

#include <climits>

#include "plughost/filter/filter_settings.h"
#include "plughost/images/frame_pattern.h"

TEST(FramePattern, ExpandsExactlyOneNumberField) {
    struct Case {
        const char* pattern;
        bool valid;
        const char* frame7;
    };
    // Only a valid pattern is rewritten, including %% to a single %; a refused one comes back
    // unchanged, so plain names pass through. To printf, %s and %n would mean a pointer argument,
    // which a frame number is not.
    const Case cases[] = {
        {"in_%04d.png", true, "in_0007.png"},
        {"%d.png", true, "7.png"},
        {"100%%_%03d.tga", true, "100%_007.tga"},
        {"plain.png", false, "plain.png"},
        {"%s.png", false, "%s.png"},
        {"%d_%d.png", false, "%d_%d.png"},
        {"%n%04d", false, "%n%04d"},
        {"trailing%", false, "trailing%"},
        {"%0101d", false, "%0101d"},  // wider than a name is ever padded
        {"%652d", false, "%652d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFramePattern(c.pattern), c.valid) << c.pattern;
        EXPECT_EQ(expandFramePattern(c.pattern, 7), c.frame7) << c.pattern;
    }
    // The widest field keeps every digit, even of the lowest frame.
    EXPECT_EQ(expandFramePattern("%0100d", 7), std::string(99, '0') + "7");
    // The sign counts towards the width: 1 + 89 zeros + 10 digits make 100. The magnitude
    // 2147483648 does not fit an int.
    EXPECT_EQ(expandFramePattern("%0100d", INT_MIN), "-" + std::string(89, '0') + "2147483648");
}

namespace {

// The lines of a saved block with one control of each kind.
const std::vector<std::string> kSavedLines = {
    "BEGIN KESTOVAN_PLUGIN Speckora",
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
    "END KESTOVAN_PLUGIN Speckora",
};

}  // namespace

TEST(FilterSettings, ControlsAreReadFromASavedBlock) {
    using plughost::SettingKind;
    std::vector<plughost::FilterControl> controls = plughost::blockControls(kSavedLines);
    // Stops the test here on a wrong count, because the loop below indexes expected by the same i.
    ASSERT_EQ(controls.size(), 3u);
    struct Expected {
        const char* name;
        SettingKind kind;
        const char* value;
    };
    // Each kind takes its value from its own line: SELECTION for RADIO, VALUE for NUM, CHECKED for
    // BUTTON. The ANIMATE FIXED line inside SCALE must not be mistaken for SCALE's value or for
    // the ANIMATE button. Values stay text, so 2.000000 keeps its zeros.
    const Expected expected[] = {{"APPLY", SettingKind::Choice, "1"},
                                 {"SCALE", SettingKind::Number, "2.000000"},
                                 {"ANIMATE", SettingKind::CheckBox, "YES"}};
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i].name, expected[i].name);
        EXPECT_EQ(controls[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(controls[i].value, expected[i].value) << expected[i].name;
    }
}

TEST(FilterSettings, BlockSetsOnlyTheNamedControlsAndHasEvenLength) {
    std::vector<plughost::FilterControl> controls = plughost::blockControls(kSavedLines);
    std::vector<plughost::FilterSetting> settings;
    std::string error;
    // Each value differs from the saved one (2.000000, YES, 1), so a saved value that slipped
    // through would fail the line checks below.
    for (const char* text : {"SCALE=3.5", "ANIMATE=NO", "APPLY=5"}) {
        plughost::FilterSetting setting;
        ASSERT_TRUE(plughost::parseFilterSetting(text, controls, setting, error)) << error;
        settings.push_back(setting);
    }
    // The block is built from the settings alone; the saved lines served only to tell
    // parseFilterSetting the names and kinds.
    std::string block = plughost::filterSettingsBlock(settings);
    EXPECT_EQ(block.size() % 2, 0u);
    std::vector<std::string> lines = plughost::blockLines(block);
    // front and back need a non-empty vector, so this has to be an ASSERT.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "BEGIN KESTOVAN_PLUGIN Speckora");
    EXPECT_EQ(lines.back(), "END KESTOVAN_PLUGIN Speckora");
    // Whole lines are compared, indentation included: two spaces before VALUE but three before
    // SELECTION and CHECKED, as in kSavedLines. The number is written as it was given, 3.5 and not
    // 3.500000.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  VALUE 3.5"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   SELECTION 5"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   CHECKED NO"), lines.end());
}

TEST(FilterSettings, RejectsUnknownNamesAndWrongValues) {
    std::vector<plughost::FilterControl> controls = plughost::blockControls(kSavedLines);
    plughost::FilterSetting setting;
    std::string error;
    // The kind found in the block decides what a value may be: a number for SCALE, a whole number
    // for APPLY, yes or no for ANIMATE, so 1 does not tick a check box. A missing = or an empty
    // name is refused as well.
    for (const char* text : {"GRAIN=2", "SCALE", "SCALE=big", "ANIMATE=1", "APPLY=1.5", "ANIMATE=yess", "=3"}) {
        EXPECT_FALSE(plughost::parseFilterSetting(text, controls, setting, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(FilterSettings, NamesAndYesOrNoAreTakenInAnyCase) {
    struct Case {
        const char* text;
        const char* name;
        const char* value;
    };
    // The result carries the block's spelling, not the user's: apply becomes APPLY and yes becomes
    // YES, the form the CHECKED line uses.
    const Case cases[] = {
        {"apply=4", "APPLY", "4"},
        {"Scale=3.5", "SCALE", "3.5"},
        {"ANIMATE=yes", "ANIMATE", "YES"},
        {"animate=No", "ANIMATE", "NO"},
    };
    std::vector<plughost::FilterControl> controls = plughost::blockControls(kSavedLines);
    for (const Case& c : cases) {
        plughost::FilterSetting setting;
        std::string error;
        ASSERT_TRUE(plughost::parseFilterSetting(c.text, controls, setting, error)) << c.text << ": " << error;
        EXPECT_EQ(setting.name, c.name) << c.text;
        EXPECT_EQ(setting.value, c.value) << c.text;
    }
}
