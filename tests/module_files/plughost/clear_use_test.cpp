// The tool as a newcomer tries it: sequences found on disk, presets,
// settings files in plain text, values in any case, messages that say the
// cause, outputs with the input's channels, and a terminal that gets
// neither raw bytes nor a bar spread over many lines.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "plughost/images/image_files.h"
#include "tests/module_files/plughost/tool_run.h"

using tool_test::ToolFolder;
using tool_test::ToolRun;

namespace {

using namespace std::string_literals;

// Fills the samples with a repeating pattern that is the same on each run. As 37 and 251 share no
// factor, no value comes twice within 251 consecutive samples: sample 6 is 222, and sample 7 wraps
// from 259 to 8.
plughost::Image picture(int width, int height, int channels) {
    plughost::Image image{width, height, {}, channels};
    for (int i = 0; i < width * height * channels; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 37 % 251));
    return image;
}

// The ASSERT needs a void function and returns from this helper alone. The calling test goes on
// after a failed write, with the failure recorded.
void writePicture(const ToolFolder& folder, const std::string& name, const plughost::Image& image) {
    std::string error;
    ASSERT_TRUE(plughost::writePNGFile(folder.path(name).string(), image, error)) << error;
}

// The PNG colour type of a file: 2 RGB, 6 RGBA.
int colourType(const std::string& png) { return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1; }

// The tool with standard output and error on a terminal (util-linux
// `script`), as a user at a shell runs it: what the terminal showed.
ToolRun onTerminal(const ToolFolder& folder, const std::string& arguments) {
    // The arguments stand inside the double quotes of script's -c, so they must hold no double
    // quote, and the outer shell would expand a $ in them. The typescript goes to /dev/null; what
    // the terminal shows is caught by redirecting script's own output. With -e script returns the
    // tool's exit code, and with -q it adds no start or end lines of its own.
    const std::string command = "cd '" + folder.path("").string() + "' && script -qec \"'" PLUGHOST_TOOL "' " +
                                arguments + "\" /dev/null >.terminal 2>&1 </dev/null";
    // std::system gives a wait status, not an exit code, so it is unpacked below; a shell that did
    // not exit normally counts as -1.
    const int status = std::system(command.c_str());
    // A terminal merges standard output and error, so both are in the first text and the error
    // text stays empty.
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.read(".terminal"), ""};
    std::filesystem::remove(folder.path(".terminal"));
    return run;
}

// Expects text with bare newlines: a line that already ends in CR LF would come out with two
// carriage returns.
std::string withCrLf(const std::string& text) {
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? "\r\n" : std::string(1, c);
    return crlf;
}

// Makes numbered copies of in.png, which must already be in the folder: prefix "s_" and frame 2
// give s_0002.png. copy_file throws if the target exists, so a prefix and frame can be used once
// per folder.
void copyFrames(const ToolFolder& folder, const std::string& prefix, std::initializer_list<int> frames) {
    char name[64];
    for (int frame : frames) {
        std::snprintf(name, sizeof name, "%s%04d.png", prefix.c_str(), frame);
        std::filesystem::copy_file(folder.path("in.png"), folder.path(name));
    }
}

}  // namespace

// Runs each command line of the table in one shared folder, in order, so files made by earlier
// cases are still there for later ones. A name under `absent` must therefore not be written by any
// case before it; x1.png can serve many rows because no row that succeeds writes it.
TEST(ToolClearUse, WhatANewcomerTypesRunsOrSaysTheCause) {
    struct Case {
        std::string arguments;
        int exitCode;
        const char* says;     // on standard output or error
        const char* present;  // a file that must exist afterwards
        const char* absent;   // one that must not
    };
    // Some rows rest on arithmetic. With three frames, chunk 3/3 holds frame 3 alone, while 7/8
    // holds none and still succeeds. Seed 10 plus frame 2147483640 is 2147483650, above the 32-bit
    // maximum of 2147483647. The gap_ sequence has frames 1, 3 and 4, and the run must stop before
    // it writes even frame 1.
    const Case cases[] = {
        // Sequences found on disk, as ffmpeg finds them, in either spelling.
        {"grain s_####.png o_####.png", 0, "frames 1-3 of s_####.png found", "o_0003.png", "o_0004.png"},
        {"grain s_%04d.png p_%d.png", 0, "s_0002.png -> p_2.png", "p_3.png", ""},
        {"grain s_####.png one_####.png --frames 2", 0, "", "one_0002.png", "one_0001.png"},
        {"grain s_####.png still.png --frame 2", 0, "s_0002.png -> still.png", "still.png", ""},
        {"grain gap_####.png g_####.png", 1, "but one is missing between them: gap_0002.png", "", "g_0001.png"},
        {"grain none_####.png n_####.png", 1, "no file of that sequence is there", "", ""},
        {"grain s_####.png single.png", 2, "a sequence needs one %d, %04d or #### field in both", "", "single.png"},
        {"grain s_####.png c_####.png --chunk 7/8", 0, "--chunk 7/8 holds no frame of 1-3", "", "c_0001.png"},
        {"grain s_####.png c_####.png --chunk 3/3", 0, "", "c_0003.png", "c_0002.png"},
        // Values as people write them.
        {"grain in.png a.png --set apply=4 --set animate=yes --set Clip=No", 0, "", "a.png", ""},
        {"grain in.png b.png --fps 24000/1001", 0, "", "b.png", ""},
        {"grain in.png q.png --quality 50", 0, "warning: --quality is JPEG's; q.png is not a JPEG file", "q.png", ""},
        {"grain in.png x.png --preset 16mm", 0, "", "x.png", ""},
        // Usage errors that name their cause.
        {"grain in.png x1.png --settings ''", 2, "--settings needs a value (FILE), not an empty one", "", "x1.png"},
        {"grain in.png x1.png --frame 1 --frames 1-2", 2, "--frame and --frames cannot be given together", "", ""},
        {"grain in.png x1.png --preset 16mm --settings s.txt", 2, "--preset and --settings cannot be given", "", ""},
        {"grain in.png x1.png --preset grainy", 2, "no preset named 'grainy'", "", "x1.png"},
        {"grain in.png x1.png --preset grainy", 2, "(there are: 16mm, coarse-luma, fine-luma, light-degrain)", "", ""},
        {"grain in.png x1.png --frame 1.5", 2, "'1.5' is not a whole number", "", ""},
        {"grain in.png x1.png --frame 99999999999", 2, "99999999999 is above 2147483647", "", ""},
        {"grain in.png x1.png --frames 5-1", 2, "'5-1' runs backwards", "", ""},
        {"grain in.png x1.png --fps 24000/0", 2, "divides by '0'", "", ""},
        {"grain in.png x1.png --quality 101", 2, "101 is above 100", "", ""},
        {"grain in.png x1.png --seed 10 --frame 2147483640", 2, "past the 32-bit range", "", "x1.png"},
        // Files that cannot be used, each with the cause.
        {"grain in.png x1.png --flags small.png", 1, "small.png is 10 x 5 pixels, the frame in.png 48 x 32", "", ""},
        {"grain in.png x1.png --settings /proc/self/mem", 1, "cannot read /proc/self/mem: Input/output error", "",
         "x1.png"},
        {"grain in.png x1.png --settings utf16.txt", 1, "utf16.txt: it is UTF-16 text", "", "x1.png"},
        {"grain in.png x1.png --settings mac.txt", 1, "line 1 holds a carriage return that ends no line", "", ""},
        {"grain in.png x1.png --settings empty.txt", 1, "settings empty.txt: the file is empty", "", ""},
        {"grain text.txt x1.png", 1, "text.txt: not a PNG, JPEG, TGA or BMP image", "", ""},
        // Help and lists.
        {"help grain", 0, "usage: plughost grain", "", ""},
        {"help motion", 0, "usage: plughost motion", "", ""},
        {"grain --help", 0, "--frame N", "", ""},
        {"grain --list-presets", 0, "fine-luma       Fine white grain with little colour grain", "", ""},
        {"grain --list-settings", 0, "5  (degrain)", "", ""},
        {"grain --list-settings", 0, "no grain: the frame is copied through unchanged", "", ""},
        {"grain --list-settings --preset 16mm --write-settings listed.txt", 0, "", "listed.txt", ""},
    };
    ToolFolder folder;
    copyFrames(folder, "s_", {1, 2, 3});
    copyFrames(folder, "gap_", {1, 3, 4});
    // Its size must differ from the 48 x 32 of in.png for the --flags row to fail as expected.
    writePicture(folder, "small.png", picture(10, 5, 1));
    // The s suffix keeps the zero bytes; a plain C string would end at the first one. The literal
    // is split because a hex escape takes all hex digits that follow, so \xFE and B together would
    // be read as one escape.
    folder.write("utf16.txt",
                 "\xFF\xFE"
                 "B\0E\0"s);
    folder.write("mac.txt", "BEGIN KESTOVAN_PLUGIN Speckora\rEND KESTOVAN_PLUGIN Speckora\r");
    folder.write("empty.txt", "");
    folder.write("text.txt", "not an image\n");
    for (const Case& c : cases) {
        ToolRun run = folder.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
        // Both streams are searched as one text, so a row does not pin down which of them carries
        // the message.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << c.arguments << "\n" << run.out << run.err;
        // An empty name means that the row makes no claim about a file.
        if (*c.present) {
            EXPECT_TRUE(folder.exists(c.present)) << c.arguments;
        }
        if (*c.absent) {
            EXPECT_FALSE(folder.exists(c.absent)) << c.arguments;
        }
    }
}

// Saves one set of choices in both file forms, then checks that each variant lists exactly what
// the unmarked panel form lists. The extension given to --write-settings is the only difference
// between the two saving runs.
TEST(ToolClearUse, SettingsReadInEitherFormWithAnyLineEndsListAlike) {
    ToolFolder folder;
    const std::string chosen = "--set SCALE=3.5 --set CLIP=YES --set R_CONST=7 --set APPLY=0";
    ASSERT_EQ(folder.run("grain --list-settings " + chosen + " --write-settings chosen.grain").exitCode, 0);
    ASSERT_EQ(folder.run("grain --list-settings " + chosen + " --write-settings chosen.txt").exitCode, 0);
    const std::string panelForm = folder.read("chosen.grain"), text = folder.read("chosen.txt");
    EXPECT_NE(panelForm.find('\0'), std::string::npos) << "the panel's form keeps its zero-byte line ends";
    EXPECT_EQ(panelForm.size() % 2, 0u) << "and its even length";
    EXPECT_EQ(text.find('\0'), std::string::npos);
    // rfind with position 0 can match only at the very start, so this is a starts-with check.
    EXPECT_EQ(text.rfind("BEGIN KESTOVAN_PLUGIN Speckora\n", 0), 0u) << text;
    folder.write("crlf.txt", withCrLf(text));
    folder.write("marked.txt", "\xEF\xBB\xBF" + text);
    // Three bytes in front of an even-sized file make its size odd, unlike any file the panel form
    // gives.
    folder.write("marked.grain", "\xEF\xBB\xBF" + panelForm);
    const std::string expected = folder.run("grain --list-settings --settings chosen.grain").out;
    // Shows that the reference really holds the chosen 3.5. Without this, lists that all ignored
    // their files could still be equal.
    ASSERT_NE(expected.find("SCALE       number  from 1       2        3.5"), std::string::npos) << expected;
    for (const char* name : {"chosen.txt", "crlf.txt", "marked.txt", "marked.grain"}) {
        ToolRun listed = folder.run("grain --list-settings --settings " + std::string(name));
        EXPECT_EQ(listed.exitCode, 0) << name << "\n" << listed.err;
        EXPECT_EQ(listed.out, expected) << name;
        // Compares two truth values: the byte-order mark must be mentioned for marked.grain and
        // must not be for the other three, marked.txt included.
        EXPECT_EQ(listed.err.find("byte-order mark") != std::string::npos, std::string(name) == "marked.grain")
            << name << ": " << listed.err;
    }
    // A motion modifier's settings saved by a Windows editor read the same.
    std::ifstream swing(PLUGHOST_DEMO_DIR "/pendulon-swing.txt", std::ios::binary);
    std::stringstream swingText;
    swingText << swing.rdbuf();
    folder.write("swing.txt", swingText.str());
    // Combines both changes, the mark and the CR LF line ends, in one file.
    folder.write("swing-windows.txt", "\xEF\xBB\xBF" + withCrLf(swingText.str()));
    ToolRun original = folder.run("motion pendulon --settings swing.txt");
    ToolRun windows = folder.run("motion pendulon --settings swing-windows.txt");
    EXPECT_EQ(windows.exitCode, 0) << windows.err;
    EXPECT_EQ(windows.out, original.out);
    // A preset by name is its file.
    EXPECT_EQ(folder.run("grain --list-settings --preset 16mm").out,
              folder.run("grain --list-settings --settings '" PLUGHOST_PRESET_DIR "/16mm.grain'").out);
}

TEST(ToolClearUse, TheOutputHasTheInputsChannels) {
    struct Case {
        int channels;  // of the input
        int colourType;
    };
    // Alpha is kept or left out as in the input, but grey does not stay grey: one channel gives
    // RGB, and two, grey with alpha, give RGBA.
    const Case cases[] = {{4, 6}, {3, 2}, {1, 2}, {2, 6}};
    ToolFolder folder;
    for (const Case& c : cases) {
        writePicture(folder, "channels.png", picture(16, 8, c.channels));
        ToolRun run = folder.run("grain channels.png channels_out.png");
        // Stops the test here, since channels_out.png could otherwise be the file left by the case
        // before.
        ASSERT_EQ(run.exitCode, 0) << c.channels << "\n" << run.err;
        EXPECT_EQ(colourType(folder.read("channels_out.png")), c.colourType) << c.channels << " channels in";
    }
    // The colour is what it was with alpha: an RGB input's grain is the RGBA one's.
    writePicture(folder, "rgb.png", picture(16, 8, 3));
    plughost::Image rgb, rgba;
    std::string error;
    ASSERT_EQ(folder.run("grain rgb.png rgb_out.png").exitCode, 0);
    // Reading the RGB file as four channels adds the alpha, so both runs start from the same
    // colours.
    ASSERT_TRUE(plughost::readImage(folder.path("rgb.png").string(), 4, rgba, error)) << error;
    ASSERT_TRUE(plughost::writePNGFile(folder.path("rgba.png").string(), rgba, error)) << error;
    ASSERT_EQ(folder.run("grain rgba.png rgba_out.png").exitCode, 0);
    ASSERT_TRUE(plughost::readImage(folder.path("rgb_out.png").string(), 3, rgb, error)) << error;
    // Both outputs are read as three channels, which leaves alpha out and gives two buffers of 16
    // * 8 * 3 = 384 samples to compare. The variable that held the input is reused.
    ASSERT_TRUE(plughost::readImage(folder.path("rgba_out.png").string(), 3, rgba, error)) << error;
    EXPECT_TRUE(rgb.pixels == rgba.pixels);
}

TEST(ToolClearUse, SeedOffsetsTheFrameTheModuleIsToldAndNeedsAnimation) {
    ToolFolder folder;
    // Each call overwrites seeded.png and returns its bytes, so two calls in one comparison may
    // run in either order. EXPECT is used because ASSERT cannot return from a function that gives
    // a value.
    auto grained = [&](const std::string& options) {
        EXPECT_EQ(folder.run("grain in.png seeded.png " + options).exitCode, 0) << options;
        return folder.read("seeded.png");
    };
    const std::string plain = grained("--frame 3");
    EXPECT_NE(grained("--frame 3 --seed 100"), plain) << "another shot, other grain";
    // Frame 3 plus seed 100 is 103, and the two files must match byte for byte.
    EXPECT_EQ(grained("--frame 3 --seed 100"), grained("--frame 103")) << "the module is told frame 103";
    EXPECT_EQ(grained("--frame 3 --seed 100 --set ANIMATE=NO"), grained("--frame 3 --set ANIMATE=NO"))
        << "without animation the grain is the same at every frame";
}

TEST(ToolClearUse, ATerminalGetsNoRawBytesAndOneLineOfBar) {
    ToolFolder folder;
    copyFrames(folder, "s_", {1, 2, 3, 4, 5, 6});
    // In each command "-" names standard output, here the terminal. Refusing has the same exit
    // code, 2, as the usage errors above.
    for (const char* arguments : {"grain in.png -", "grain --list-settings --write-settings -", "montage -o - in.png",
                                  "panel pendulon --png -", "motion pendulon --plot -"}) {
        ToolRun run = onTerminal(folder, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.out;
        EXPECT_NE(run.out.find("would write binary data to it"), std::string::npos) << run.out;
        // A PNG file has these letters in its signature, so finding them would mean that image
        // data got through.
        EXPECT_EQ(run.out.find("PNG"), std::string::npos) << arguments;
    }
    ToolRun run = onTerminal(folder, "grain s_####.png o_####.png");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Each status line starts a line of its own, the bar is redrawn in place
    // on the line below them, and nothing reaches the terminal's last column.
    std::istringstream lines(run.out);
    int statusLines = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream pieces(line);
        // A carriage return sends the cursor back to the first column, so each piece is one
        // stretch drawn from there. The terminal's CR LF line ends leave no extra piece.
        for (std::string piece; std::getline(pieces, piece, '\r');) {
            // A piece with both an arrow and a frame rate would be a status line run together with
            // the bar.
            EXPECT_FALSE(piece.find("->") != std::string::npos && piece.find("fps") != std::string::npos) << piece;
            EXPECT_LT(piece.size(), 80u) << piece;
            // Adds 1 for each piece that holds a status arrow; six input frames must give six.
            statusLines += piece.find(" -> ") != std::string::npos;
        }
    }
    EXPECT_EQ(statusLines, 6) << run.out;
    EXPECT_NE(run.out.find("6/6 frames"), std::string::npos) << run.out;
    // Runs over the outputs of the run before, which must not cause a message either.
    ToolRun quiet = onTerminal(folder, "grain -q s_####.png o_####.png");
    EXPECT_EQ(quiet.exitCode, 0) << quiet.out;
    EXPECT_EQ(quiet.out, "") << "-q: no status lines, no bar";
}
