// Sequences: frames at the ends of the 32-bit range, a range split into
// chunks run apart, standard input and output.
#include <gtest/gtest.h>

#include <string>

#include "plughost/images/image_files.h"
#include "tests/module_files/plughost/tool_run.h"

using tool_test::ToolFolder;
using tool_test::ToolRun;

// 2147483647 is the largest signed 32-bit value, so a loop that counted one step past its last
// frame would overflow there. A two-frame range that ends on it and a one-frame range made of it
// alone must both stop by themselves with exit code 0.
TEST(ToolFrames, TheLastFramesOfThe32BitRangeEndTheRun) {
    ToolFolder folder;
    std::filesystem::copy_file(folder.path("in.png"), folder.path("in_2147483646.png"));
    std::filesystem::copy_file(folder.path("in.png"), folder.path("in_2147483647.png"));
    ToolRun grain = folder.run("grain in_%d.png out_%d.png --frames 2147483646-2147483647");
    EXPECT_EQ(grain.exitCode, 0) << grain.err;
    EXPECT_TRUE(folder.exists("out_2147483646.png"));
    EXPECT_TRUE(folder.exists("out_2147483647.png"));
    ToolRun motion = folder.run("motion pendulon --frames 2147483647-2147483647");
    EXPECT_EQ(motion.exitCode, 0) << motion.err;
    EXPECT_EQ(std::count(motion.out.begin(), motion.out.end(), '\n'), 3) << motion.out;  // name, heading, one frame
    EXPECT_NE(motion.out.find("2147483647"), std::string::npos);
}

// One process renders all nine frames as the reference, then four processes share the same range.
// Equal bytes show that a frame's grain depends on its number and not on the frames rendered
// before it in the same process.
TEST(ToolFrames, ARangeSplitIntoChunksRunInParallelGivesTheSameFiles) {
    ToolFolder folder;
    for (int frame = 1; frame <= 9; ++frame)
        std::filesystem::copy_file(folder.path("in.png"), folder.path("in_" + std::to_string(frame) + ".png"));
    ToolRun whole = folder.run("grain in_%d.png whole_%02d.png --frames 1-9 --set ANIMATE=YES");
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    // Four runs at once, each its piece: the shell waits for all of them.
    std::string chunks;
    // Nine frames do not divide evenly by four, so the chunks cannot all be the same size. The
    // trailing & puts each run in the background.
    for (int k = 1; k <= 4; ++k)
        chunks += "'" PLUGHOST_TOOL "' grain in_%d.png part_%02d.png --frames 1-9 --set ANIMATE=YES --chunk " +
                  std::to_string(k) + "/4 & ";
    // The chunks go in as the text after the redirections, so only the output of --version is
    // captured. The exit code is that of wait, which is 0 without operands whatever the background
    // runs returned; the file checks below are what prove the chunks' work.
    ToolRun parts = folder.run("--version", "; " + chunks + "wait");
    ASSERT_EQ(parts.exitCode, 0) << parts.err;
    for (int frame = 1; frame <= 9; ++frame) {
        char whole_name[32], part_name[32];
        std::snprintf(whole_name, sizeof whole_name, "whole_%02d.png", frame);
        std::snprintf(part_name, sizeof part_name, "part_%02d.png", frame);
        // A missing file reads as an empty string, so its existence is settled before the bytes
        // are compared.
        ASSERT_TRUE(folder.exists(part_name)) << part_name;
        EXPECT_TRUE(folder.read(part_name) == folder.read(whole_name)) << frame;
    }
    // If all frames had the same grain, the comparison above would hold even for chunks that mixed
    // up their frame numbers.
    EXPECT_FALSE(folder.read("whole_01.png") == folder.read("whole_02.png")) << "ANIMATE changes the grain per frame";
}

TEST(ToolFrames, StandardInputAndOutputCarryTheImageAndStatusGoesToStandardError) {
    ToolFolder folder;
    ToolRun file = folder.run("grain in.png out.png");
    ASSERT_EQ(file.exitCode, 0) << file.err;
    EXPECT_TRUE(file.out.empty()) << "status lines belong on standard error";
    EXPECT_NE(file.err.find("in.png -> out.png"), std::string::npos) << file.err;
    // The shell feeds in.png to standard input, and run() collects the image from standard output
    // as raw bytes. One status line on that stream would break the equality below.
    ToolRun piped = folder.run("grain - - < in.png");
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_TRUE(piped.out == folder.read("out.png"));
    // /dev/stdout goes by what it names: here a file without an image extension.
    ToolRun device = folder.run("grain in.png /dev/stdout");
    // run() redirects standard output to a file called .stdout, and that is the name found behind
    // /dev/stdout.
    EXPECT_EQ(device.exitCode, 2) << device.err;
    EXPECT_NE(device.err.find("unknown image format"), std::string::npos) << device.err;
    // Through a link the file it names is replaced and the link stays.
    std::filesystem::create_symlink("named.png", folder.path("link.png"));
    // The link's target is relative to the link's own folder, and named.png does not exist until
    // this run writes it.
    ToolRun linked = folder.run("grain in.png link.png");
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link.png")));
    EXPECT_TRUE(folder.read("named.png") == folder.read("out.png"));
}

TEST(ToolFrames, OutputFormatsFollowTheExtension) {
    struct Case {
        const char* name;
        std::string signature;
    };
    // A \x escape ends at the first character that is not a hex digit; P is none, so the first
    // signature is four bytes long.
    const Case cases[] = {{"out.png", "\x89PNG"}, {"out.jpg", "\xFF\xD8\xFF"}, {"out.bmp", "BM"}};
    ToolFolder folder;
    for (const Case& c : cases) {
        ToolRun run = folder.run(std::string("grain in.png ") + c.name);
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.err;
        EXPECT_EQ(folder.read(c.name).substr(0, c.signature.size()), c.signature) << c.name;
    }
    // TGA has no signature at its start to compare, so the check is that the tool can read its own
    // file.
    ToolRun tga = folder.run("grain in.png out.tga");
    EXPECT_EQ(tga.exitCode, 0) << tga.err;
    ToolRun back = folder.run("grain out.tga back.png --set APPLY=4");
    EXPECT_EQ(back.exitCode, 0) << "a TGA the tool wrote reads back: " << back.err;
}

TEST(ToolFrames, HelpAndVersionGoToStandardOutput) {
    struct Case {
        const char* arguments;
        const char* says;
    };
    const Case cases[] = {
        {"--help", "usage: plughost VERB"},
        {"-h", "verbs:"},
        {"grain --help", "--list-settings"},
        {"grain in.png out.png --help", "usage: plughost grain"},
        {"motion --help", "usage: plughost motion"},
        {"panel --help", "--png"},
        {"montage --help", "-o OUT"},
        {"--version", "pendulon"},
    };
    ToolFolder folder;
    for (const Case& c : cases) {
        ToolRun run = folder.run(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << "\n" << run.out;
        EXPECT_TRUE(run.err.empty()) << c.arguments << "\n" << run.err;
    }
    EXPECT_FALSE(folder.exists("out.png"));
}

TEST(ToolFrames, APlotDrawsTheChangedChannelsBeforeAndAfter) {
    ToolFolder folder;
    ToolRun run = folder.run("motion pendulon --settings '" PLUGHOST_DEMO_DIR
                             "/pendulon-swing.txt' --frames 0-30 "
                             "--plot plot.png");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    plughost::Image plot;
    std::string error;
    ASSERT_TRUE(plughost::readImage(folder.path("plot.png").string(), 3, plot, error)) << error;
    EXPECT_EQ(plot.width, 960);
    // One strip a changed channel below the legend; the swing changes some, never all nine.
    const int strips = (plot.height - 50) / 164;
    EXPECT_GE(strips, 1);
    EXPECT_LT(strips, 9);
    size_t before = 0, after = 0;
    for (size_t i = 0; i + 2 < plot.pixels.size(); i += 3) {
        const uint8_t* p = &plot.pixels[i];
        before += p[0] == 70 && p[1] == 120 && p[2] == 210;
        after += p[0] == 200 && p[1] == 40 && p[2] == 30;
    }
    EXPECT_GT(before, 100u) << "the item's own motion";
    EXPECT_GT(after, 100u) << "the modified motion";
}
