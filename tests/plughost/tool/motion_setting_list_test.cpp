// plughost motion --list-settings: each module's table by name, a module
// file's path by its file name, a module of no table refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plughost/tool/motion_setting_list.h"

TEST(MotionSettingList, ListsEachModulesTable) {
    struct Case {
        const char* module;
        std::vector<std::string> lines;  // each a whole line of the list
    };
    const Case cases[] = {
        {"pendulon",
         {"FREQUENCY   each channel  1        any          Cycle Time (s)",
          "PHASE       each channel  0        0 to 360     Phase ( \xC2\xB0 )",  // the panel's Latin-1 sign in UTF-8
          "DAMPING     each channel  0        -100 to 100  Damping (%)",
          "END         the item      2        any          End Frame"}},
        {"/plug-ins/rotaval.p", {"CYCLE_TO    the item      1        any          To"}},
        {"build/native/bin/trailmate.so",
         {"PathSlip    the item      0        any          Path Delay",
          "Scale       each channel  1        any          x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        std::string text;
        ASSERT_TRUE(motionSettingListText(c.module, text));
        EXPECT_EQ(text.rfind("NAME        FOR           DEFAULT  RANGE        LABEL\n", 0), 0u) << text;
        for (const std::string& line : c.lines) EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line;
    }
}

TEST(MotionSettingList, AModuleWithoutATableIsRefused) {
    for (const char* module : {"grain", "", "pendulon.d/other"}) {
        std::string text = "kept?";
        EXPECT_FALSE(motionSettingListText(module, text)) << module;
        EXPECT_EQ(text, "") << module;
    }
}
