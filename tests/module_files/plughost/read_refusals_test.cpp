// What the tool reads, as a user hands it over: image files cut short,
// damaged or declaring far more pixels than the machine holds, streams that
// never end, settings and scenes of values the modules cannot use, and
// scenes of many items. Each refused with its exit code and a message naming
// the cause, every file of the folder left as it was, nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "tests/module_files/plughost/tool_run.h"
#include "tests/support/png_test_files.h"

using tool_test::ToolFolder;
using tool_test::ToolRun;

namespace {

void put16le(std::string& s, unsigned v) { s += static_cast<char>(v & 0xFF), s += static_cast<char>(v >> 8 & 0xFF); }
void put32le(std::string& s, unsigned v) { put16le(s, v & 0xFFFF), put16le(s, v >> 16); }

// A TGA header: image type 2 (BGR) or 10 (run-length BGR), 24 bits a pixel.
std::string tgaHeader(int type, unsigned width, unsigned height) {
    std::string tga{0, 0, static_cast<char>(type)};
    tga += std::string(9, '\0');
    put16le(tga, width), put16le(tga, height);
    tga += {24, 0};
    return tga;
}

std::string tgaFile(unsigned width, unsigned height) {
    std::string tga = tgaHeader(2, width, height);
    for (unsigned i = 0; i < width * height * 3; ++i) tga += static_cast<char>(i * 7);
    return tga;
}

// Each row one run of a colour.
std::string runLengthTga(unsigned width, unsigned height) {
    std::string tga = tgaHeader(10, width, height);
    for (unsigned y = 0; y < height; ++y) tga += {static_cast<char>(0x80 | (width - 1)), 10, 20, static_cast<char>(y)};
    return tga;
}

// 24 bits a pixel, rows padded to four bytes.
std::string bmpFile(unsigned width, unsigned height) {
    const unsigned row = (width * 3 + 3) & ~3u;
    std::string bmp = "BM";
    put32le(bmp, 54 + row * height), put32le(bmp, 0), put32le(bmp, 54);
    put32le(bmp, 40), put32le(bmp, width), put32le(bmp, height);
    put16le(bmp, 1), put16le(bmp, 24), put32le(bmp, 0), put32le(bmp, row * height);
    put32le(bmp, 2835), put32le(bmp, 2835), put32le(bmp, 0), put32le(bmp, 0);
    for (unsigned i = 0; i < row * height; ++i) bmp += static_cast<char>(i * 3);
    return bmp;
}

// An RGB (or grey: colour type 0) PNG of the stream's rows.
std::string pngWithStream(unsigned width, unsigned height, const std::string& stream, int colourType = 2) {
    return png_test::PngFile{}.header(width, height, colourType).imageData(stream).end().bytes;
}

std::string rgbRows(unsigned width, unsigned height) {
    std::string rows;
    for (unsigned y = 0; y < height; ++y) {
        rows += '\0';
        for (unsigned i = 0; i < width * 3; ++i) rows += static_cast<char>(i + y);
    }
    return rows;
}

// `file` with one bit of the CRC of its chunk `type` changed.
std::string withCrcChanged(std::string file, std::string_view type) {
    const size_t at = file.find(type);
    const size_t length = static_cast<uint8_t>(file[at - 2]) << 8 | static_cast<uint8_t>(file[at - 1]);
    file[at + 4 + length] ^= 1;
    return file;
}

// A saved block of the filter with one of its lines changed.
std::string withLine(std::string block, const std::string& line, const std::string& replacement) {
    const size_t at = block.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return at == std::string::npos ? block : block.replace(at, line.size(), replacement);
}

// Every file of the folder and its bytes.
std::map<std::string, std::string> folderFiles(const ToolFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path("")))
        files[entry.path().filename().string()] = folder.read(entry.path().filename().string());
    return files;
}

struct Case {
    const char* arguments;
    int exitCode;
    const char* message;      // on standard error
    const char* before = "";  // shell text before the tool (a pipe into it)
};

// Runs each case, expecting every file of the folder unchanged and none added.
void expectRefused(const ToolFolder& folder, std::span<const Case> cases) {
    const std::map<std::string, std::string> files = folderFiles(folder);
    for (const Case& c : cases) {
        ToolRun run = folder.run(c.arguments, "", c.before);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_TRUE(folderFiles(folder) == files) << c.arguments << ": a file was changed, left or added";
    }
}

}  // namespace

TEST(ToolReadRefusals, ImagesCutShortDamagedOrTooLarge) {
    ToolFolder folder;
    const std::string tga = tgaFile(40, 30), rle = runLengthTga(40, 30), bmp = bmpFile(41, 30);
    folder.write("whole.tga", tga);
    folder.write("cut.tga", tga.substr(0, tga.size() - 100));
    folder.write("byte_short.tga", tga.substr(0, tga.size() - 1));
    folder.write("tiny_cut.tga", tgaFile(2, 2).substr(0, 18 + 11));
    folder.write("cut_runs.tga", rle.substr(0, rle.size() - 4));
    folder.write("cut.bmp", bmp.substr(0, bmp.size() - 50));
    // 58 bytes declaring 20000 x 20000, and a grey PNG declaring 30000 x
    // 30000 (within what the decoders take) over data of a few KB.
    folder.write("bomb.tga", tgaHeader(10, 20000, 20000) + std::string(40, '\0'));
    folder.write("bomb.png", pngWithStream(30000, 30000, png_test::zlibStream(std::string(4 << 20, '\0')), 0));
    const std::string stream = png_test::zlibStream(rgbRows(6, 4));
    std::string badAdler = stream;
    badAdler.back() ^= 1;
    folder.write("bad_header_crc.png", withCrcChanged(pngWithStream(6, 4, stream), "IHDR"));
    folder.write("bad_data_crc.png", withCrcChanged(pngWithStream(6, 4, stream), "IDAT"));
    folder.write("bad_adler.png", pngWithStream(6, 4, badAdler));
    const Case cases[] = {
        // Cut short: refused, not read with black rows.
        {"grain cut.tga out.png", 1, "cut.tga: the file ends before the last pixels of its 40 x 30 image"},
        {"grain byte_short.tga out.png", 1, "byte_short.tga: the file ends before the last pixels"},
        {"grain tiny_cut.tga out.png", 1, "tiny_cut.tga: the file ends before the last pixels of its 2 x 2 image"},
        {"grain cut_runs.tga out.png", 1, "cut_runs.tga: the file ends before the last pixels"},
        {"grain cut.bmp out.png", 1, "cut.bmp: the file ends before the last pixels of its 41 x 30 image"},
        {"grain in.png out.png --flags cut.tga", 1, "cut.tga: the file ends before"},
        {"montage -o out.png in.png cut.bmp", 1, "cut.bmp: the file ends before"},
        // More pixels than a machine holds: refused from the header.
        {"grain bomb.tga out.png", 1, "declares a 20000 x 20000 image (400 megapixels), more than the 268 megapixels"},
        {"grain bomb.png out.png", 1, "declares a 30000 x 30000 image (900 megapixels)"},
        {"grain in.png out.png --max-pixels 1000", 1, "in.png: its header declares a 48 x 32 image"},
        {"montage -o out.png in.png --max-pixels 1535", 1, "in.png: its header declares a 48 x 32 image (1536 pixels)"},
        {"grain in.png out.png --max-pixels 0", 2, "--max-pixels wants a whole number from 1 up, not '0'"},
        {"grain in.png out.png --max-pixels 2k", 2, "--max-pixels wants a whole number"},
        // Streams: nothing that is not an image is read to its end, and an
        // image is read no further than its header's size could need.
        {"grain /dev/zero out.png", 1, "/dev/zero: no image header at its start"},
        {"grain - out.png", 1, "standard input: no image header at its start", "cat /dev/zero |"},
        {"grain - out.png", 1, "standard input is longer than its header allows", "cat in.png /dev/zero |"},
        // Checksums that fail: refused, however well the file would decode.
        {"grain bad_header_crc.png out.png", 1, "bad_header_crc.png: the PNG file is damaged: its IHDR chunk fails"},
        {"grain bad_data_crc.png out.png", 1, "its IDAT chunk fails its CRC checksum"},
        {"grain bad_adler.png out.png", 1, "bad_adler.png: the PNG file is damaged: its image data fails its Adler-32"},
    };
    expectRefused(folder, cases);
    // What the refusals leave alone still reads.
    EXPECT_EQ(folder.run("grain whole.tga out.png").exitCode, 0);
    EXPECT_EQ(folder.run("grain whole.tga out2.png --max-pixels 1200").exitCode, 0);
    EXPECT_EQ(folder.run("grain - out3.png", "", "cat whole.tga |").exitCode, 0);
}

TEST(ToolReadRefusals, SettingsFilesAreCheckedAsSetIs) {
    ToolFolder folder;
    ASSERT_EQ(folder.run("grain in.png saved.png --write-settings saved.block").exitCode, 0);
    const std::string saved = folder.read("saved.block");
    std::filesystem::remove(folder.path("saved.png"));
    folder.write("scale0.block", withLine(saved, "VALUE 2.000000", "VALUE 0.000000"));
    folder.write("minus0.block", withLine(saved, "VALUE 2.000000", "VALUE -0"));
    folder.write("denormal.block", withLine(saved, "VALUE 2.000000", "VALUE 1e-310"));
    folder.write("nan.block", withLine(saved, "VALUE 2.000000", "VALUE nan"));
    folder.write("apply9.block", withLine(saved, "SELECTION 1", "SELECTION 9"));
    folder.write("yes.block", withLine(saved, "CHECKED YES", "CHECKED yes"));
    folder.write("rconst300.block", withLine(saved, "VALUE 4.000000", "VALUE 300"));
    folder.write("pendulon_nan.txt", "Channels 10 0 0.00 2.00\n 1.0 nan 0 0 0\n");
    folder.write("pendulon_inf.txt", "Channels 10 0 0.00 1e999\n");
    folder.write("pendulon_huge.txt", "Channels 10 0 -1e308 1e308\n 1.5 0.5 0 0.3 0\n");
    folder.write("rotaval_nan.txt", "Rotaval Ball\nChannels 58 9 1\nTimes 0.0000 to nan\n");
    const Case cases[] = {
        {"grain in.png out.png --settings scale0.block", 1, "settings scale0.block: SCALE takes from 1, not 0.000000"},
        {"grain in.png out.png --settings minus0.block", 1, "SCALE takes from 1, not -0"},
        {"grain in.png out.png --settings denormal.block", 1, "SCALE takes a number, not '1e-310'"},
        {"grain in.png out.png --settings nan.block", 1, "SCALE takes a finite number, not 'nan'"},
        {"grain in.png out.png --settings apply9.block", 1, "settings apply9.block: APPLY takes 0 to 5, not 9"},
        {"grain in.png out.png --settings yes.block", 1, "ANIMATE takes YES or NO, not 'yes'"},
        {"grain in.png out.png --settings rconst300.block", 1, "R_CONST takes 0 to 255, not 300"},
        {"grain --list-settings --settings apply9.block", 1, "APPLY takes 0 to 5, not 9"},
        {"motion pendulon --settings pendulon_nan.txt", 1,
         "LW_Pendulon refused the settings in pendulon_nan.txt: line 2 holds 'nan', not a finite number"},
        {"motion pendulon --settings pendulon_inf.txt", 1, "line 1 holds '1e999', not a finite number"},
        {"motion rotaval --settings rotaval_nan.txt", 1, "line 3 holds 'nan'"},
        {"panel pendulon --settings pendulon_nan.txt --png out.png", 1, "line 2 holds 'nan'"},
        // Finite numbers too large to compute with: the run ends at the
        // first frame that is not a number.
        {"motion pendulon --settings pendulon_huge.txt", 1, "LW_Pendulon gives a motion that is not a finite number"},
    };
    expectRefused(folder, cases);
    // A value the panel would not offer but takes warns, as --set does.
    folder.write("scale_huge.block", withLine(saved, "VALUE 2.000000", "VALUE 1e308"));
    ToolRun warned = folder.run("grain in.png out.png --settings scale_huge.block");
    EXPECT_EQ(warned.exitCode, 0) << warned.err;
    EXPECT_NE(warned.err.find("warning: settings scale_huge.block: SCALE 1e308 is above 100"), std::string::npos)
        << warned.err;
}

// A picture of settings holding 1e308 (the panel sets its sliders to the
// largest int): drawn without undefined behaviour (the sanitizer build
// reports it on standard error).
TEST(ToolReadRefusals, APanelOfHugeSettingsIsDrawn) {
    ToolFolder folder;
    std::string huge = "Channels 1023 0 0.00 2.00\n";
    for (int i = 0; i < 9; ++i) huge += " 1e308 1e308 1e308 1e308 1e308\n";
    folder.write("huge.txt", huge);
    ToolRun run = folder.run("panel pendulon --settings huge.txt --png picture.png");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    EXPECT_TRUE(folder.exists("picture.png"));
}

TEST(ToolReadRefusals, ASceneOfEndlessFramesIsBounded) {
    ToolFolder folder;
    folder.write("endless.txt", "fps 30\nframes 0 2000000000\nobject Ball\n");
    const Case cases[] = {
        {"motion pendulon --scene endless.txt", 1,
         "the scene's frames 0 to 2000000000 are 2000000001 frames; without --frames at most 100000"},
    };
    expectRefused(folder, cases);
    ToolRun given = folder.run("motion pendulon --scene endless.txt --frames 5-6");
    EXPECT_EQ(given.exitCode, 0) << given.err;
}

// 100000 objects, a bone under the last followed by name, 200000 keys given
// last first: lookups by name and identifier, each step through the items
// and each key added cost the same in a scene of any size. Walking the
// scene from its start at each step (the bones of each object, a key's
// place) would take hours here; the bound only stops such a run.
TEST(ToolReadRefusals, ASceneOfManyItemsAndKeysIsReadAndFollowedInTime) {
    // The same motion in a scene of a few items and keys is what the rows must show.
    const auto sceneOf = [](int crowd, int keys) {
        std::string scene = "fps 30\nframes 0 2\n";
        for (int i = 0; i < crowd; ++i) scene += "object O" + std::to_string(i) + "\n";
        scene += "object Body\nbone Arm Body\nposition 0 1 2 3\nrotation 0 0 40 0\nobject Legs\n";
        for (int key = keys; key > 0; --key)
            scene += "position " + std::to_string(key) + " 0 " + std::to_string(key % 7) + " 0\n";
        return scene;
    };
    ToolFolder folder;
    folder.write("crowd.txt", sceneOf(100000, 200000));
    folder.write("few.txt", sceneOf(1, 10));
    folder.write("rotaval.txt", "Rotaval Arm\nChannels 58 9 1\nTimes 0.0000 to 1.0000\nRange 0.0000 to 1.5000\n");
    folder.write("trailmate.txt", "Trailmate Arm\nChannels 511  0 1 2  3 4 5  6 7 8\n");
    for (const char* module : {"rotaval", "trailmate"}) {
        const std::string arguments = std::string("motion ") + module + " --item Legs --settings " + module + ".txt";
        ToolRun crowd = folder.run(arguments + " --scene crowd.txt", "", "timeout 300");
        ASSERT_EQ(crowd.exitCode, 0) << arguments << "\n" << crowd.err;
        ToolRun few = folder.run(arguments + " --scene few.txt");
        EXPECT_EQ(crowd.out, few.out) << arguments;
    }
    const std::string missing = folder.run("motion pendulon --scene crowd.txt --item Nobody").err;
    EXPECT_NE(missing.find("(it holds O0, O1,"), std::string::npos) << missing;
    EXPECT_NE(missing.find("and 99983 more)"), std::string::npos) << missing;
}
