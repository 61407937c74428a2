// The settings as the tool shows and keeps them: the list read from the
// module agrees with a parameter file it loaded, and the presets load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "plughost/filter/filter_settings.h"
#include "tests/module_files/plughost/tool_run.h"

using tool_test::ToolFolder;
using tool_test::ToolRun;

namespace {

// One row of --list-settings, kept as the text printed. Both values stay empty when the row has
// too few words.
struct ListedSetting {
    std::string name, defaultValue, value;
};

std::vector<ListedSetting> listedSettings(const std::string& list) {
    std::vector<ListedSetting> settings;
    std::istringstream lines(list);
    std::string line;
    std::getline(lines, line);  // the heading
    // The settings end at an empty line; what the apply modes do follows.
    while (std::getline(lines, line) && !line.empty()) {
        std::istringstream words(line);
        ListedSetting s;
        std::string kind, range;
        words >> s.name >> kind >> range;
        // Ranges are one to three words ("from 1", "0 to 255", "YES or NO").
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        size_t at = (range == "from" || range == "up") ? 1 : (range == "YES" || std::isdigit(range[0])) ? 2 : 0;
        if (rest.size() >= at + 2) s.defaultValue = rest[at], s.value = rest[at + 1];
        settings.push_back(s);
    }
    return settings;
}

// Numbers are compared by value, since 3.25 and 3.2500 are the same setting written in two ways;
// other kinds must match letter for letter.
bool sameValue(const std::string& listed, const plughost::FilterControl& control) {
    if (control.kind != plughost::SettingKind::Number) return listed == control.value;
    return std::abs(std::strtod(listed.c_str(), nullptr) - std::strtod(control.value.c_str(), nullptr)) < 1e-6;
}

std::vector<plughost::FilterControl> fileControls(const std::string& bytes) {
    return plughost::blockControls(plughost::blockLines(bytes));
}

}  // namespace

TEST(ToolSettings, TheListAfterASettingsFileAgreesWithTheFileForEverySetting) {
    ToolFolder folder;
    ToolRun written = folder.run(
        "grain in.png out.png --set APPLY=5 --set SCALE=3.25 --set ANIMATE=NO --set R_CONST=7.5 --set G_PROP=0.125 "
        "--set W_CONST=2 --set CLIP=YES --set CLIP_SOFT=180 --set CLIP_LEVEL=240 --write-settings chosen.block");
    ASSERT_EQ(written.exitCode, 0) << written.err;
    ToolRun listed = folder.run("grain --list-settings --settings chosen.block");
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const std::vector<plughost::FilterControl> file = fileControls(folder.read("chosen.block"));
    const std::vector<ListedSetting> list = listedSettings(listed.out);
    ASSERT_EQ(file.size(), 14u);
    ASSERT_EQ(list.size(), file.size()) << listed.out;
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_EQ(list[i].name, file[i].name);
        EXPECT_TRUE(sameValue(list[i].value, file[i]))
            << file[i].name << ": listed " << list[i].value << ", file " << file[i].value;
    }
    // The defaults column is a fresh instance's, whatever was loaded.
    ToolRun fresh = folder.run("grain --list-settings");
    const std::vector<ListedSetting> defaults = listedSettings(fresh.out);
    ASSERT_EQ(defaults.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].defaultValue, defaults[i].value) << list[i].name;
        EXPECT_EQ(defaults[i].defaultValue, defaults[i].value) << list[i].name;
    }
}

// A number typed with more digits than a line of the block the tool hands
// over can hold is loaded whole, not cut where the module's reader stops.
TEST(ToolSettings, ANumberTypedWithHundredsOfDigitsLoadsWhole) {
    struct Case {
        std::string typed;
        const char* listed;
    };
    // Cut off among its zeros, the first number would load as 0 and the second as a smaller power
    // of ten. 1e+260 still fits a double.
    const Case cases[] = {
        {std::string(300, '0') + "5", "5"},
        {"1" + std::string(260, '0'), "1e+260"},
        {"3." + std::string(300, '0'), "3"},
    };
    ToolFolder folder;
    for (const Case& c : cases) {
        ToolRun listed = folder.run("grain --list-settings --set SCALE=" + c.typed);
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        for (const ListedSetting& s : listedSettings(listed.out)) {
            if (s.name == "SCALE") {
                // The text is compared, so the way the number is printed is checked too.
                EXPECT_EQ(s.value, c.listed) << c.typed;
            }
        }
    }
}

// Each preset runs in a process of its own, so no value carries over from the one before.
TEST(ToolSettings, EveryPresetLoadsAndChangesTheLook) {
    ToolFolder folder;
    size_t presets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PLUGHOST_PRESET_DIR)) {
        const std::string path = entry.path().string();
        ToolRun listed = folder.run("grain --list-settings --settings '" + path + "'");
        EXPECT_EQ(listed.exitCode, 0) << path << "\n" << listed.err;
        bool changed = false;
        // One setting away from its default is enough.
        for (const ListedSetting& s : listedSettings(listed.out)) changed = changed || s.value != s.defaultValue;
        EXPECT_TRUE(changed) << path << " holds only the defaults";
        ++presets;
    }
    // With an empty folder the loop would check nothing and still pass.
    EXPECT_GE(presets, 3u);
}
