// Files written through a temporary file and renamed, and files read with a ceiling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "plughost/files/input_file.h"
#include "plughost/files/output_file.h"

namespace fs = std::filesystem;

namespace {

struct TemporaryFolder {
    fs::path path = fs::temp_directory_path() /
                    ("plughost-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TemporaryFolder() { fs::create_directories(path); }
    ~TemporaryFolder() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }
};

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
    EXPECT_FALSE(plughost::writeOutputFile(folder.file("taken"), "x", error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_FALSE(plughost::writeOutputFile(folder.file("missing/out.png"), "x", error));
    EXPECT_NE(error.find("missing/out.png"), std::string::npos) << error;
    EXPECT_EQ(contents(target), "good");
    EXPECT_EQ(folder.entries(), 2u);
}

#if !defined(_WIN32)
TEST(OutputFile, DevicesAreWrittenInPlaceAndAFullOneFails) {
    // /dev/full takes the open and fails the write, as a full disk does; it
    // stays the device (a rename would put a plain file in its place).
    std::string error;
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(plughost::writeOutputFile("/dev/full", std::string(1 << 16, 'x'), error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(plughost::writeOutputFile("/dev/null", "anything", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}
#endif

TEST(OutputFile, SameFileSeesOneFileUnderTwoNames) {
    TemporaryFolder folder;
    std::string error;
    const std::string target = folder.file("a.png");
    ASSERT_TRUE(plughost::writeOutputFile(target, "a", error)) << error;
    EXPECT_TRUE(plughost::sameFile(target, (folder.path / "." / "a.png").string()));
    EXPECT_TRUE(plughost::sameFile("never-made.png", "never-made.png"));
    EXPECT_FALSE(plughost::sameFile(target, folder.file("b.png")));
    EXPECT_FALSE(plughost::sameFile("-", "-"));
}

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
