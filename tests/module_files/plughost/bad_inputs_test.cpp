// The tool as a user meets it: inputs it must refuse, each with its exit
// code and a message naming what is wrong, and no output file afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "plughost/images/image_files.h"
#include "tests/module_files/plughost/tool_run.h"

using tool_test::ToolFolder;
using tool_test::ToolRun;

namespace {

// Newline and 0x20 to 0x7E pass; tabs, escape bytes and everything from 0x80 up do not. The
// unsigned parameter keeps high bytes from turning negative. An empty text passes.
bool allPrintable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); });
}

}  // namespace

TEST(ToolBadInputs, AreRefusedByNameWithNoOutputLeft) {
    struct Case {
        const char* arguments;
        // 2 marks a command line that is refused as it stands, 1 a file, module or item that
        // cannot be used, 0 a run that succeeds.
        int exitCode;
        const char* message;  // on standard error
        // This catches an output opened before the refusal: the file must not exist even when the
        // reason lies in another argument.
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
    // One folder serves the whole table. That works because these runs are expected to leave
    // nothing behind that a later case could trip over.
    ToolFolder folder;
    std::string garbage;
    // 7919 is odd, so the bytes run through all 256 values before repeating, starting 13, 252.
    // They are the same on each run and include control and high bytes, which allPrintable would
    // catch if a message quoted them.
    for (int i = 0; i < 600; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    folder.write("garbage.block", garbage);
    folder.write("big.block", std::string((16 << 20) + 1, 'x'));
    folder.write("empty_lines.block", "\n  \n\n");
    // The default settings in another spelling, with a blank line for channel 0 and channel 1
    // given its defaults. Reading them changes nothing in a new instance, so unchanged settings
    // alone cannot be taken as a sign that the block was not understood.
    folder.write("defaults.block", "Channels 0 0 0 2.0\n\n 1 1.00 0 0 0\n");
    // A block whose fault is not its form but the item it names, which is not in the scene.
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
        // Removed before each run, so finding it afterwards proves that this run wrote it;
        // removing a file that is not there is no error.
        std::filesystem::remove(folder.path("out.png"));
        ToolRun run = folder.run(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find("warning: "), std::string::npos) << c.arguments;
        EXPECT_NE(run.err.find(c.warning), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_TRUE(folder.exists("out.png")) << c.arguments;
    }
    // The counter-check for APPLY=2: with a flags image there are flagged surfaces to grain, and
    // the warning must be gone.
    ToolRun flagged = folder.run("grain in.png out.png --set APPLY=2 --flags flags.png");
    EXPECT_EQ(flagged.err.find("warning"), std::string::npos) << flagged.err;
}

TEST(ToolBadInputs, AFailedRunLeavesTheFileThatWasThere) {
    ToolFolder folder;
    // Not images, just texts that are easy to recognise; a run that opened the files for writing
    // before it failed would have cut them short.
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
    // The link gives the device a name ending in .png, which the tool accepts as an image format.
    // The loop covers the picture of a panel, a single image, a montage and the settings file.
    for (const char* arguments : {"panel pendulon --png full.png", "grain in.png full.png",
                                  "montage -o full.png in.png", "grain in.png out.png --write-settings full.png"}) {
        ToolRun full = folder.run(arguments);
        EXPECT_EQ(full.exitCode, 1) << arguments;
        EXPECT_NE(full.err.find("cannot write full.png"), std::string::npos) << arguments << "\n" << full.err;
    }
    // Replacing the output by renaming a finished file over its target would, with enough rights,
    // turn the device into a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    // Written again so that the count below does not depend on what the last failed run did with
    // out.png.
    folder.write("out.png", "the good file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path("")), {}), 5)
        << "in.png, flags.png, out.png, kept.block, full.png and no temporary file";
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Left out under the address and thread sanitizers, which reserve far more address space than the
// limit allows.
TEST(ToolBadInputs, OutOfMemoryIsReportedWithTheImageSize) {
    // A 16384 x 16384 frame needs 1 GB a copy; under a 600 MB limit the
    // tool says so instead of ending in an uncaught bad_alloc.
    ToolFolder folder;
    plughost::Image big{16384, 16384, std::vector<uint8_t>(size_t{16384} * 16384, 0), 1};
    std::string error;
    ASSERT_TRUE(plughost::writePNGFile(folder.path("big.png").string(), big, error)) << error;
    big.pixels = {};
    // ulimit -v counts in units of 1024 bytes and applies to the shell of this run, not to the
    // test itself.
    ToolRun run = folder.run("grain big.png out.png", "", "ulimit -v 600000;");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("out of memory"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("16384"), std::string::npos) << run.err;
    EXPECT_FALSE(folder.exists("out.png"));
}
#endif

namespace {

// Each file of the folder: its bytes (or a link's target), mode and owner.
std::map<std::string, std::string> folderContents(const ToolFolder& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path(""))) {
        const std::string name = entry.path().filename().string();
        struct stat facts;
        // lstat describes a link itself, where stat would describe its target. An entry that
        // cannot be examined is passed over.
        if (lstat(entry.path().c_str(), &facts) != 0) continue;
        std::string kept = std::to_string(facts.st_mode) + " " + std::to_string(facts.st_uid) + ":" +
                           std::to_string(facts.st_gid) + " ";
        // Links are asked for first, because is_regular_file follows them. Folders are kept with
        // mode and owner alone.
        if (entry.is_symlink()) kept += "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) kept += folder.read(name);
        contents[name] = kept;
    }
    return contents;
}

// Fixtures too large to make in a shell line: a frame too wide for TGA and
// JPEG, and a frame large enough that writing it takes a while.
struct OutputFixtures {
    // The process id keeps test programs running at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("plughost-bad-outputs-" + std::to_string(getpid()));
    OutputFixtures() {
        std::filesystem::create_directories(folder);
        std::string error;
        // One pixel more than the 65535 that a 16-bit size field holds.
        plughost::Image wide{65536, 2, std::vector<uint8_t>(65536 * 2, 90), 1};
        EXPECT_TRUE(plughost::writePNGFile((folder / "wide.png").string(), wide, error)) << error;
        plughost::Image big{1500, 1500, std::vector<uint8_t>(size_t{1500} * 1500 * 4), 4};
        uint32_t state = 1;
        // A fixed start gives the same noise on each run; the 32-bit arithmetic wraps, and the top
        // byte of each state is used. Noise hardly compresses, so the PNG stays large and its
        // writing long enough for a signal to hit.
        for (uint8_t& value : big.pixels) value = static_cast<uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
        EXPECT_TRUE(plughost::writePNGFile((folder / "big.png").string(), big, error)) << error;
    }
    ~OutputFixtures() { std::filesystem::remove_all(folder); }
};

constexpr const char* kLargeFrames = "for i in 1 2 3 4 5 6; do cp \"$FIXTURES/big.png\" big_$i.png; done";

// A sequence of large frames in the background (with SIGINT as by default,
// which a shell's background job ignores), sent `signal` the moment one of
// its temporary files is there.
std::string interruptedSequence(const char* signal) {
    // An unmatched pattern stays as it is, so each name is tested with -e before the signal is
    // sent. kill -0 only asks whether the process is alive and ends the loop if the sequence
    // finishes first. break 2 leaves both loops, and wait hands on the tool's own exit status, for
    // INT 128 + 2 = 130.
    return std::string(
               "env --default-signal=INT @ grain big_%d.png out_%d.png --frames 1-6 & pid=$!; "
               "while kill -0 $pid 2>/dev/null; do for f in out_*.tmp-*; do [ -e \"$f\" ] && kill -") +
           signal + " $pid && break 2; done; done; wait $pid";
}

}  // namespace

TEST(ToolBadOutputs, NothingReadIsReplacedAndNothingIsLeftBehind) {
    struct Case {
        std::string setup;    // shell lines that make the folder's files
        // A command has to bring its result out as its exit status. In the broken pipe case the
        // pipeline's status is that of `true`, so the tool's goes through the file code; with PIPE
        // ignored, the write fails with an error instead of ending the tool. `>&-` closes standard
        // output before the start.
        std::string command;  // shell lines; @ is the tool
        int exitCode;
        std::string message;        // on standard error
        std::string output;         // made on success; after a failure as it was (absent if it was)
        bool unprivileged = false;  // as nobody when the test runs as root (who may write any file)
    };
    // 240 + 4 and 251 + 4 characters. 255 bytes is the longest file name on common file systems,
    // so a temporary name made by adding to the output's name would no longer fit.
    const std::string name244 = std::string(240, 'n') + ".png", name255 = std::string(251, 'n') + ".png";
    const std::string frames = "for i in 1 2 3 4 5 6 7 8 9 10; do cp in.png f$i.png; done";
    // A clash must be found by comparing all names before anything is written: with OUT f%d0.png,
    // frame 1 writes f10.png, which frame 10 reads, and with the link g2.png to f3.png, frame 2
    // would write over the input of frame 3. That g1.png is absent shows that not even the first
    // frame was written. Hard links, `sub/..` paths and redirected standard input need the files
    // themselves compared, not their names.
    const Case cases[] = {
        // Every output against every input, as files on disk.
        {"", "@ grain in.png out.png --write-settings in.png", 2,
         "the output in.png (--write-settings) is also an input", "out.png"},
        {"", "@ grain in.png out.png --write-settings out.png", 2, "the run would write it twice", "out.png"},
        {frames, "@ grain f%d.png f%d0.png --frames 1-10", 2,
         "the output f10.png (OUT, frame 1) is also an input: f10.png (IN, frame 10)", ""},
        {frames + "; ln -s f3.png g2.png", "@ grain f%d.png g%d.png --frames 1-3", 2,
         "also an input: f3.png (IN, frame 3)", "g1.png"},
        {frames, "@ grain f%d.png g%d.png --frames 1-3 --flags f%d.png --write-settings f2.png", 2,
         "also an input: f2.png (IN, frame 2)", "g1.png"},
        {"ln in.png twin.png", "@ grain in.png twin.png", 2, "also an input", ""},
        {"mkdir sub", "@ grain in.png sub/../in.png", 2, "also an input", ""},
        {"", "@ grain - out.png --write-settings in.png < in.png", 2, "also an input: standard input", "out.png"},
        {"cp in.png mod.so", "@ grain in.png out.png --module ./mod.so --write-settings mod.so", 2,
         "also an input: ./mod.so (the module)", "out.png"},
        {"echo x > s.block", "@ grain in.png out.png --settings s.block --write-settings ./s.block", 2,
         "also an input: s.block (--settings)", "out.png"},
        {"echo x > set.png", "@ motion pendulon --settings set.png --plot ./set.png > table.txt", 2,
         "also an input: set.png (--settings)", ""},
        {"ln in.png twin.png", "@ montage -o twin.png flags.png in.png", 2, "also an input", ""},
        // Outputs there already: replaced as cp would write them, keeping
        // their mode and owner, and never parted from their other names.
        {"cp in.png out.png; chmod 444 out.png", "@ grain in.png out.png", 1,
         "cannot write out.png: it is write-protected", "out.png", true},
        {frames + "; cp in.png g3.png; chmod 444 g3.png", "@ grain f%d.png g%d.png --frames 1-3", 1,
         "cannot write g3.png: it is write-protected", "g1.png", true},
        {"cp in.png out.png; ln out.png other.png", "@ grain in.png out.png", 1, "2 names (hard links)", "out.png"},
        {"cp in.png out.png; chmod 640 out.png; chown 65534:65534 out.png 2>/dev/null || true",
         "u=$(stat -c %u:%g out.png); @ grain in.png out.png && [ \"$(stat -c %u:%g out.png)\" = \"$u\" ] && "
         "stat -c 'kept mode %a' out.png >&2",
         0, "kept mode 640", "out.png"},
        // Sizes a format cannot hold.
        {"cp \"$FIXTURES/wide.png\" .", "@ grain wide.png out.tga", 1,
         "a TGA file holds at most 65535 pixels a side, not 65536 x 2", "out.tga"},
        {"cp \"$FIXTURES/wide.png\" .", "@ grain wide.png out.jpg", 1, "a JPEG file holds at most 65535", "out.jpg"},
        {"cp \"$FIXTURES/wide.png\" .", "@ montage -o out.tga wide.png", 1, "a TGA file holds", "out.tga"},
        // Interrupted sequences: the frames written stay, the one being written goes.
        {kLargeFrames, interruptedSequence("INT"), 130, "plughost: interrupted", ""},
        {kLargeFrames, interruptedSequence("TERM"), 143, "plughost: interrupted", ""},
        {kLargeFrames, interruptedSequence("HUP"), 129, "plughost: interrupted", ""},
        // Standard output: every write checked, one stream at a time.
        {"", "@ motion pendulon > /dev/full", 1, "cannot write to standard output: No space left on device", ""},
        {"", "@ motion pendulon >&-", 1, "cannot write to standard output: Bad file descriptor", ""},
        {"", "trap '' PIPE; { @ motion pendulon --frames 1-200000; echo $? > code; } | true; exit $(cat code)", 1,
         "cannot write to standard output: Broken pipe", ""},
        {"", "@ grain --list-settings > /dev/full", 1, "cannot write to standard output", ""},
        {"", "@ --version > /dev/full", 1, "plughost: cannot write to standard output: No space left on device", ""},
        {"", "@ grain in.png - > /dev/full", 1, "cannot write to standard output: No space left on device", ""},
        {"", "@ grain in.png - >&-", 1, "cannot write to standard output", ""},
        {"", "@ motion pendulon --plot - > table.txt", 2,
         "the motion table and --plot would both go to standard output", ""},
        {"", "@ grain in.png - --write-settings - > image.png", 2, "would both go to standard output", ""},
        {"", "@ motion pendulon --plot /dev/stdout > table.png", 2, "are one file", ""},
        {"", "@ grain in.png - --write-settings s.block > s.block", 2, "are one file", ""},
        // Names as long as a name may be.
        {"", "@ grain in.png " + name244, 0, "in.png -> " + name244, name244},
        {"", "@ grain in.png " + name255, 0, "in.png -> " + name255, name255},
        {"cp in.png " + name255 + "; chmod 600 " + name255,
         "@ grain in.png " + name255 + " && stat -c 'kept mode %a' " + name255 + " >&2", 0, "kept mode 600", name255},
    };
    // Made once for the whole table, as the images are large; each case still has a folder of its
    // own.
    OutputFixtures fixtures;
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        ToolFolder folder;
        // FIXTURES is a plain shell variable: the case's own lines expand it, the tool does not
        // see it.
        const std::string cd = "cd '" + folder.path("").string() + "' && FIXTURES='" + fixtures.folder.string() + "'; ";
        // The closing `:` sets the status to 0 and keeps an empty setup valid, so the check is
        // about the shell having run, not about each setup command.
        ASSERT_EQ(std::system((cd + c.setup + "\n:").c_str()), 0) << c.setup;
        std::string tool = "'" PLUGHOST_TOOL "'";
        if (c.unprivileged && root) {
            tool = "setpriv --reuid=65534 --regid=65534 --clear-groups " + tool;
            // The folder belongs to root; without this the unprivileged user could make no file in
            // it and the run would fail for another reason than the protected output.
            std::filesystem::permissions(folder.path(""), std::filesystem::perms::all);
        }
        std::string command = c.command;
        // The search goes on behind the inserted text, so an @ in the tool's own path is not
        // replaced again, which would never end.
        for (size_t at = command.find('@'); at != std::string::npos; at = command.find('@', at + tool.size()))
            command.replace(at, 1, tool);
        const bool outputWasThere = !c.output.empty() && folder.exists(c.output);
        const std::map<std::string, std::string> before = folderContents(folder);
        // The braces collect the errors of all commands in the case, including the `stat ... >&2`
        // lines. The newline before the closing brace ends the command whatever it finishes with.
        const int status = std::system((cd + "{ " + command + "\n} 2>.stderr").c_str());
        // A shell killed by a signal gets the number shells give it, 128 + signal, so both ways of
        // ending compare with the same table.
        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        const std::string err = folder.read(".stderr"), shown = c.command.substr(0, 200);
        EXPECT_EQ(exitCode, c.exitCode) << shown << "\n" << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << shown << "\n" << err;
        EXPECT_TRUE(allPrintable(err)) << shown << ": raw bytes reach the terminal";
        std::map<std::string, std::string> after = folderContents(folder);
        for (const auto& [name, kept] : before) {
            // On success the output may change; everything else that was there must keep bytes,
            // mode and owner, also after a failure.
            if (name == c.output && c.exitCode == 0) continue;
            EXPECT_TRUE(after.count(name) && after[name] == kept) << shown << ": " << name << " changed";
        }
        for (const auto& entry : after)
            EXPECT_EQ(entry.first.find(".tmp-"), std::string::npos) << shown << " left " << entry.first;
        if (c.exitCode == 0) {
            EXPECT_TRUE(folder.exists(c.output)) << shown;
        } else if (!c.output.empty() && !outputWasThere) {
            // An output that was there already is covered by the comparison above. A case without
            // an output name is not checked.
            EXPECT_FALSE(folder.exists(c.output)) << shown << " left " << c.output;
        }
    }
}
