// The tool as a user meets it: inputs it must refuse, each with its exit
// code and a message naming what is wrong, and no output file afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "plughost/images/image_files.h"
#include "tests/module_files/plughost/tool_run.h"

using tool_test::ToolFolder;
using tool_test::ToolRun;

namespace {

bool allPrintable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); });
}

}  // namespace

TEST(ToolBadInputs, AreRefusedByNameWithNoOutputLeft) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;  // on standard error
        const char* absent;   // a file that must not exist afterwards
    };
    const Case cases[] = {
        // Values the panel would not take.
        {"grain in.png out.png --set SCALE=0", 2, "SCALE takes from 1, not 0", "out.png"},
        {"grain in.png out.png --set SCALE=nan", 2, "SCALE takes a finite number", "out.png"},
        {"grain in.png out.png --set R_CONST=inf", 2, "R_CONST takes a finite number", "out.png"},
        {"grain in.png out.png --set R_CONST=300", 2, "R_CONST takes 0 to 255, not 300", "out.png"},
        {"grain in.png out.png --set APPLY=-1", 2, "APPLY takes 0 to 5, not -1", "out.png"},
        {"grain in.png out.png --set APPLY=6", 2, "APPLY takes 0 to 5", "out.png"},
        {"grain in.png out.png --set APPLY=1.5", 2, "APPLY", "out.png"},
        {"grain in.png out.png --set CLIP=1", 2, "CLIP takes YES or NO", "out.png"},
        {"grain in.png out.png --set GRAIN=2", 2, "no setting GRAIN", "out.png"},
        // Numbers outside the 32-bit range, ranges backwards.
        {"grain in.png out.png --frame 99999999999", 2, "--frame", "out.png"},
        {"grain in_%d.png out_%d.png --frames 5-1", 2, "--frames", "out_5.png"},
        {"grain in_%d.png out_%d.png --frames 0-2147483648", 2, "--frames", "out_0.png"},
        {"grain in_%d.png out_%d.png --frames 1-3 --chunk 5/4", 2, "--chunk", "out_1.png"},
        {"grain in.png out.png --chunk 1/2", 2, "--chunk needs --frames", "out.png"},
        {"grain in.png out.png --region 1,2,3", 2, "--region", "out.png"},
        {"grain in.png out.png --fps 0", 2, "--fps", "out.png"},
        {"grain in.png out.jpg --quality 0", 2, "--quality", "out.jpg"},
        {"motion pendulon --frames 3-1", 2, "--frames", ""},
        // The command line itself.
        {"grain in.png", 2, "one input and one output", ""},
        {"grain in.png out.png --bogus 1", 2, "unknown option --bogus", "out.png"},
        {"grain in.png out.png --settings", 2, "--settings needs a value", "out.png"},
        {"motion", 2, "give one module", ""},
        {"panel pendulon", 2, "--png", ""},
        {"frobnicate", 2, "unknown verb 'frobnicate'", ""},
        // Outputs that would destroy an input, formats that are not images.
        {"grain in.png in.png", 2, "also an input", ""},
        {"grain in.png ./in.png", 2, "also an input", ""},
        {"grain in.png flags.png --flags flags.png", 2, "also an input", ""},
        {"grain in.png out.tif", 2, "unknown image format", "out.tif"},
        {"grain in.png out", 2, "unknown image format", "out"},
        {"grain in.png - --frames 1-2", 2, "%d", ""},
        {"montage in.png flags.png", 2, "-o OUT", ""},
        {"montage -o in.png in.png flags.png", 2, "also an input", ""},
        {"montage -o out.gif in.png", 2, "unknown image format", "out.gif"},
        {"panel pendulon --png out.tif", 2, "unknown image format", "out.tif"},
        {"motion pendulon --plot plot.tif", 2, "unknown image format", "plot.tif"},
        // Files that cannot be used, and the run leaves nothing behind.
        {"grain missing.png out.png --write-settings kept.block", 1, "missing.png", "kept.block"},
        {"grain in.png out.png --settings missing.block", 1, "missing.block: no such file", "out.png"},
        {"grain in.png out.png --settings .", 1, "it is a folder", "out.png"},
        {"grain in.png out.png --settings big.block", 1, "larger than any valid one", "out.png"},
        {"grain in.png out.png --settings garbage.block", 1, "rejected", "out.png"},
        {"grain garbage.block out.png", 1, "garbage.block", "out.png"},
        {"grain in.png out.png --module /dev/null", 1, "cannot load /dev/null:", "out.png"},
        {"motion /dev/null", 1, "cannot load /dev/null:", ""},
        {"motion pendulon --item Nobody", 1, "no item named 'Nobody'", ""},
        {"motion pendulon --scene big.block", 1, "larger than any valid one", ""},
        {"motion pendulon --settings garbage.block", 1, "LW_Pendulon could not read the settings in garbage.block", ""},
        {"motion rotaval --settings garbage.block", 1, "LW_Rotaval could not read the settings", ""},
        {"motion pendulon --settings empty_lines.block", 1, "LW_Pendulon could not read the settings", ""},
        // The defaults written in other words are read, not refused.
        {"motion pendulon --settings defaults.block", 0, "", ""},
        {"motion trailmate --settings .", 1, "it is a folder", ""},
        {"motion rotaval --settings lost_leader.txt", 1, "follows 'Nobody'", ""},
        {"panel trailmate --settings garbage.block --png out.png", 1, "could not read", "out.png"},
    };
    ToolFolder folder;
    std::string garbage;
    for (int i = 0; i < 600; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    folder.write("garbage.block", garbage);
    folder.write("big.block", std::string((16 << 20) + 1, 'x'));
    folder.write("empty_lines.block", "\n  \n\n");
    folder.write("defaults.block", "Channels 0 0 0 2.0\n\n 1 1.00 0 0 0\n");
    folder.write("lost_leader.txt",
                 "Rotaval Nobody\nChannels 58 9 1\nTimes 0.0000 to 1.0000\nRange 0.0000 to 1.5000\n");
    for (const Case& c : cases) {
        ToolRun run = folder.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_TRUE(allPrintable(run.err)) << c.arguments << ": raw bytes reach the terminal";
        if (*c.absent) {
            EXPECT_FALSE(folder.exists(c.absent)) << c.arguments << " left " << c.absent;
        }
    }
}

TEST(ToolBadInputs, WarningsForARunThatWouldChangeNothing) {
    struct Case {
        const char* arguments;
        const char* warning;
    };
    const Case cases[] = {
        {"grain in.png out.png --region 10,10,5,5", "--region covers no pixel"},
        {"grain in.png out.png --region 100,100,200,200", "--region covers no pixel"},
        {"grain in.png out.png --set APPLY=2", "APPLY 2 grains only flagged surfaces"},
        {"grain in.png out.png --set APPLY=3", "APPLY 3"},
        {"grain in.png out.png --set SCALE=1e308", "SCALE 1e308 is above 100"},
    };
    ToolFolder folder;
    for (const Case& c : cases) {
        std::filesystem::remove(folder.path("out.png"));
        ToolRun run = folder.run(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find("warning: "), std::string::npos) << c.arguments;
        EXPECT_NE(run.err.find(c.warning), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_TRUE(folder.exists("out.png")) << c.arguments;
    }
    ToolRun flagged = folder.run("grain in.png out.png --set APPLY=2 --flags flags.png");
    EXPECT_EQ(flagged.err.find("warning"), std::string::npos) << flagged.err;
}

TEST(ToolBadInputs, AFailedRunLeavesTheFileThatWasThere) {
    ToolFolder folder;
    folder.write("out.png", "the good file");
    folder.write("kept.block", "the good settings");
    for (const char* arguments :
         {"grain missing.png out.png --write-settings kept.block",
          "grain in.png out.png --set SCALE=0 --write-settings kept.block", "montage -o out.png missing.png"}) {
        EXPECT_NE(folder.run(arguments).exitCode, 0) << arguments;
        EXPECT_EQ(folder.read("out.png"), "the good file") << arguments;
        EXPECT_EQ(folder.read("kept.block"), "the good settings") << arguments;
    }
    // A write that fails half-way (here at a 2 KB file size limit, as on a
    // full disk) leaves the good file and no temporary file.
    ToolRun cut = folder.run("grain in.png out.png", "", "trap '' XFSZ; ulimit -f 2;");
    EXPECT_EQ(cut.exitCode, 1) << cut.err;
    EXPECT_NE(cut.err.find("cannot write out.png"), std::string::npos) << cut.err;
    EXPECT_EQ(folder.read("out.png"), "the good file");
    // A full disk is a failure, not a success: /dev/full takes the open and
    // fails the write (and stays the device it is).
    std::filesystem::create_symlink("/dev/full", folder.path("full.png"));
    for (const char* arguments : {"panel pendulon --png full.png", "grain in.png full.png",
                                  "montage -o full.png in.png", "grain in.png out.png --write-settings full.png"}) {
        ToolRun full = folder.run(arguments);
        EXPECT_EQ(full.exitCode, 1) << arguments;
        EXPECT_NE(full.err.find("cannot write full.png"), std::string::npos) << arguments << "\n" << full.err;
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    folder.write("out.png", "the good file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path("")), {}), 5)
        << "in.png, flags.png, out.png, kept.block, full.png and no temporary file";
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(ToolBadInputs, OutOfMemoryIsReportedWithTheImageSize) {
    // A 16384 x 16384 frame needs 1 GB a copy; under a 600 MB limit the
    // tool says so instead of ending in an uncaught bad_alloc.
    ToolFolder folder;
    plughost::Image big{16384, 16384, std::vector<uint8_t>(size_t{16384} * 16384, 0), 1};
    std::string error;
    ASSERT_TRUE(plughost::writePNGFile(folder.path("big.png").string(), big, error)) << error;
    big.pixels = {};
    ToolRun run = folder.run("grain big.png out.png", "", "ulimit -v 600000;");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("out of memory"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("16384"), std::string::npos) << run.err;
    EXPECT_FALSE(folder.exists("out.png"));
}
#endif
