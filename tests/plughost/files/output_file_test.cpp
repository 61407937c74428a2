// Files written through a temporary file and renamed, and files read with a ceiling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "plughost/files/file_place.h"
#include "plughost/files/input_file.h"
#include "plughost/files/output_file.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder for one test, named after the test so that tests in one run do not share it.
// Create it inside a test body only: current_test_info() is null when no test is running.
struct TemporaryFolder {
    fs::path path = fs::temp_directory_path() /
                    ("plughost-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TemporaryFolder() { fs::create_directories(path); }
    // Runs on an early return from a failed ASSERT too, and takes whatever the test left in the
    // folder with it.
    ~TemporaryFolder() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
    // Counts files and folders directly inside, without descending, so a temporary file left
    // beside the target raises the number.
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }
};

// Reads in binary mode so that line ends are not translated on Windows. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST(OutputFile, ReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    std::string error;
    const std::string target = folder.file("out.png");
    ASSERT_TRUE(plughost::writeOutputFile(target, "first", error)) << error;
    // The second write meets an existing target, so this covers replacing a file as well as
    // creating one.
    ASSERT_TRUE(plughost::writeOutputFile(target, "second, longer", error)) << error;
    EXPECT_EQ(contents(target), "second, longer");
    EXPECT_EQ(folder.entries(), 1u);
}

TEST(OutputFile, AFailedWriteLeavesTheTargetAsItWas) {
    TemporaryFolder folder;
    std::string error;
    const std::string target = folder.file("good.png");
    ASSERT_TRUE(plughost::writeOutputFile(target, "good", error)) << error;
    // A folder in the way of the rename, and a target in a folder that is not there.
    fs::create_directories(folder.file("taken"));
    // A plain file cannot be renamed onto a folder, so this fails at the last step, when the
    // temporary file may already exist.
    EXPECT_FALSE(plughost::writeOutputFile(folder.file("taken"), "x", error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_FALSE(plughost::writeOutputFile(folder.file("missing/out.png"), "x", error));
    EXPECT_NE(error.find("missing/out.png"), std::string::npos) << error;
    EXPECT_EQ(contents(target), "good");
    // The two entries are good.png and the folder "taken"; a temporary file left by either failed
    // write would be a third.
    EXPECT_EQ(folder.entries(), 2u);
}

#if !defined(_WIN32)
TEST(OutputFile, DevicesAreWrittenInPlaceAndAFullOneFails) {
    // /dev/full takes the open and fails the write, as a full disk does; it
    // stays the device (a rename would put a plain file in its place).
    std::string error;
    // GTEST_SKIP returns from the test, so the /dev/null checks below are skipped along with the
    // /dev/full ones.
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(plughost::writeOutputFile("/dev/full", std::string(1 << 16, 'x'), error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    // The counterpart that succeeds: /dev/null accepts the data and must still be a device
    // afterwards, not a plain file holding the text.
    EXPECT_TRUE(plughost::writeOutputFile("/dev/null", "anything", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}
#endif

TEST(FilePlace, NamesOfOneFileAreToldAlikeWhateverTheSpelling) {
    TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(plughost::writeOutputFile(folder.file("a.png"), "a", error)) << error;
    ASSERT_TRUE(plughost::writeOutputFile(folder.file("b.png"), "b", error)) << error;
    fs::create_directories(folder.file("sub"));
    std::error_code code;
    // The overloads with an error code do not throw, so where links cannot be made the test goes
    // on and drops only the cases that need them.
    fs::create_hard_link(folder.file("a.png"), folder.file("twin.png"), code);
    const bool hardLinks = !code;
    fs::create_symlink("a.png", folder.file("link.png"), code);
    const bool links = !code;
    // Points to a name that does not exist. Writing through the link would make later.png, which
    // is why the two count as one place in the cases below.
    fs::create_symlink("later.png", folder.file("dangling.png"), code);
    struct Case {
        std::string a, b;
        bool same;
        // Set only by cases that depend on a hard or symbolic link; the others always run.
        bool applies = true;
    };
    const Case cases[] = {
        {folder.file("a.png"), (folder.path / "." / "a.png").string(), true},
        {folder.file("a.png"), (folder.path / "sub" / ".." / "a.png").string(), true},
        {folder.file("a.png"), folder.file("twin.png"), true, hardLinks},
        {folder.file("a.png"), folder.file("link.png"), true, links},
        {folder.file("a.png"), folder.file("b.png"), false},
        // Names not there yet: the same when they would make the same file.
        {folder.file("new.png"), (folder.path / "sub" / ".." / "new.png").string(), true},
        {folder.file("later.png"), folder.file("dangling.png"), true, links},
        {folder.file("new.png"), folder.file("other.png"), false},
        {folder.file("new.png"), folder.file("sub/new.png"), false},
        {folder.file("a.png"), folder.file("missing/a.png"), false},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        EXPECT_EQ(plughost::samePlace(plughost::locateFile(c.a, false), plughost::locateFile(c.b, true)), c.same)
            << c.a << " and " << c.b;
    }
    // twin.png is a second name of a.png's file, which makes two links; the symbolic link does not
    // add to the count. Where the hard link could not be made, the name is absent and 1 is
    // expected.
    EXPECT_EQ(plughost::locateFile(folder.file("twin.png"), false).links, hardLinks ? 2u : 1u);
}

// The ceiling is inclusive: five bytes are read with a limit of 5 and refused with a limit of 4.
// Each refusal must also give its own reason, checked by a fragment of the message.
TEST(InputFile, RefusesFoldersMissingFilesAndFilesAboveTheCeiling) {
    TemporaryFolder folder;
    std::string error, text;
    const std::string small = folder.file("small.txt");
    ASSERT_TRUE(plughost::writeOutputFile(small, "12345", error)) << error;
    EXPECT_TRUE(plughost::readInputFile(small, 5, text, error)) << error;
    EXPECT_EQ(text, "12345");
    struct Case {
        std::string path;
        size_t limit;
        const char* says;
    };
    const Case cases[] = {
        {small, 4, "larger than any valid one"},
        {folder.path.string(), 100, "folder"},
        {folder.file("absent.txt"), 100, "no such file"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(plughost::readInputFile(c.path, c.limit, text, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
