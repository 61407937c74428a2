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
    EXPECT_EQ(expandFramePattern("%0100d", INT_MIN), "-" + std::string(89, '0') + "2147483648");
}

TEST(FilterSettings, BlockSetsOnlyTheNamedControlsAndHasEvenLength) {
    std::vector<plughost::FilterSetting> settings;
    std::string error;
    for (const char* text : {"SCALE=3.5", "ANIMATE=NO", "APPLY=5"}) {
        plughost::FilterSetting setting;
        ASSERT_TRUE(plughost::parseFilterSetting(text, setting, error)) << error;
        settings.push_back(setting);
    }
    std::string block = plughost::filterSettingsBlock(settings);
    EXPECT_EQ(block.size() % 2, 0u);
    std::vector<std::string> lines = plughost::blockLines(block);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "BEGIN KESTOVAN_PLUGIN Speckora");
    EXPECT_EQ(lines.back(), "END KESTOVAN_PLUGIN Speckora");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  VALUE 3.5"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   SELECTION 5"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   CHECKED NO"), lines.end());
}

TEST(FilterSettings, RejectsUnknownNamesAndWrongValues) {
    plughost::FilterSetting setting;
    std::string error;
    for (const char* text : {"GRAIN=2", "SCALE", "SCALE=big", "ANIMATE=1", "APPLY=1.5", "CLIP=yes", "=3"}) {
        EXPECT_FALSE(plughost::parseFilterSetting(text, setting, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}
