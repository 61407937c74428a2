// A verb's command line split into files and options.
#include <gtest/gtest.h>

#include <vector>

#include "plughost/tool/command_line.h"

namespace {

// The second field names the option's value in messages; when it is empty the option is a switch
// and takes none.
constexpr OptionEntry kOptions[] = {
    {"--frames", "A-B", "frames"},
    {"--list", "", "a switch"},
    {"-o", "OUT", "output"},
};

}  // namespace

// An option's value may be the next argument or follow an equals sign. A lone "-" is a file, and
// after "--" everything is a file, even "--list". Help is reported by its own flag and is not
// counted among the options. An empty value is refused in either form, and a switch given a value
// is an error.
TEST(CommandLine, SplitsFilesOptionsAndHelp) {
    struct Case {
        std::vector<std::string> args;
        bool valid;
        std::vector<std::string> files;
        size_t options;
        bool help;
        const char* errorNames;  // what the error must mention
    };
    const Case cases[] = {
        {{"in.png", "out.png"}, true, {"in.png", "out.png"}, 0, false, ""},
        {{"--frames", "1-3", "a", "--list"}, true, {"a"}, 2, false, ""},
        {{"--frames=1-3"}, true, {}, 1, false, ""},
        {{"-o", "x.png", "a", "b"}, true, {"a", "b"}, 1, false, ""},
        {{"-", "-"}, true, {"-", "-"}, 0, false, ""},
        {{"--", "--list", "-o"}, true, {"--list", "-o"}, 0, false, ""},
        {{"a", "--help"}, true, {"a"}, 0, true, ""},
        {{"-h"}, true, {}, 0, true, ""},
        {{"--frames"}, false, {}, 0, false, "--frames"},
        {{"--bogus", "1"}, false, {}, 0, false, "--bogus"},
        {{"--list=yes"}, false, {}, 0, false, "--list"},
        {{"-x"}, false, {}, 0, false, "-x"},
        {{"--frames", ""}, false, {}, 0, false, "--frames needs a value (A-B), not an empty one"},
        {{"--frames="}, false, {}, 0, false, "not an empty one"},
        {{"-o", "", "a"}, false, {}, 0, false, "-o needs a value"},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        const std::string shown = c.args.empty() ? "" : c.args[0];
        // Stops at the first wrong verdict, since the results below mean nothing without the right
        // one.
        ASSERT_EQ(splitCommandLine(c.args, kOptions, line, error), c.valid) << shown << ": " << error;
        if (!c.valid) {
            EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
            // After a refusal only the error is checked; the files and options are left
            // unexamined.
            continue;
        }
        EXPECT_EQ(line.files, c.files) << shown;
        EXPECT_EQ(line.options.size(), c.options) << shown;
        EXPECT_EQ(line.help, c.help) << shown;
    }
}

TEST(CommandLine, ValuesKeepTheirOrderAndAnEqualsSignInside) {
    CommandLine line;
    std::string error;
    std::vector<std::string> args = {"--frames", "1-2", "--frames=3-4", "-o", "a=b.png"};
    ASSERT_TRUE(splitCommandLine(args, kOptions, line, error)) << error;
    // A repeated option is kept as separate entries in the order given, so neither "--frames"
    // replaces the other.
    ASSERT_EQ(line.options.size(), 3u);
    EXPECT_EQ(line.options[0].second, "1-2");
    EXPECT_EQ(line.options[1].second, "3-4");
    // Only an argument that is itself an option is split at its equals sign; a value taken from
    // the next argument keeps its own.
    EXPECT_EQ(line.options[2].second, "a=b.png");
}
