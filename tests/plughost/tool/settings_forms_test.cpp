// Settings files in the panel's form and as plain text lines: both give the
// same block, whatever the line ends; what cannot be read says why.
#include <gtest/gtest.h>

#include <string>

#include "plughost/tool/settings_forms.h"

namespace {

using namespace std::string_literals;

// The s suffix keeps the embedded NULs, where a plain literal would end at the first one. Each NUL
// ends a line, and the second one after VERSION is an empty padding line: the three lines take 31
// + 17 + 29 = 77 bytes, and the padding makes that an even 78.
const std::string kBlock = "BEGIN KESTOVAN_PLUGIN Speckora\0VERSION 1.000000\0\0END KESTOVAN_PLUGIN Speckora\0"s;
const std::string kLines = "BEGIN KESTOVAN_PLUGIN Speckora\nVERSION 1.000000\nEND KESTOVAN_PLUGIN Speckora\n";

}  // namespace

TEST(SettingsForms, EitherFormGivesTheBlock) {
    struct Case {
        std::string file;
        bool read;
        const char* says;  // the note, or the error of a file refused
    };
    // Text lines carry no padding line, so the block read from them is the 77-byte one.
    const std::string textBlock = "BEGIN KESTOVAN_PLUGIN Speckora\0VERSION 1.000000\0END KESTOVAN_PLUGIN Speckora\0"s;
    const Case cases[] = {
        {kBlock, true, ""},
        {kLines, true, ""},
        {"BEGIN KESTOVAN_PLUGIN Speckora\r\nVERSION 1.000000\r\nEND KESTOVAN_PLUGIN Speckora\r\n", true, ""},
        {"\xEF\xBB\xBF" + kLines, true, ""},
        {"\xEF\xBB\xBF" + kBlock, true, "byte-order mark, which the panel's L button does not read"},
        {"BEGIN KESTOVAN_PLUGIN Speckora\rVERSION 1.000000\rEND KESTOVAN_PLUGIN Speckora\r", false,
         "line 1 holds a carriage return that ends no line"},
        {"\xFF\xFE"
         "B\0E\0"s,
         false, "UTF-16"},
        {"", false, "the file is empty"},
    };
    for (const Case& c : cases) {
        std::string block, note, error;
        ASSERT_EQ(settingsFileBlock(c.file, block, note, error), c.read) << c.file << ": " << error;
        if (!c.read) {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            continue;
        }
        // A NUL in the file marks the panel's form, which keeps its padding; a byte-order mark is
        // dropped in both forms.
        EXPECT_EQ(block, c.file.find('\0') != std::string::npos ? kBlock : textBlock) << c.file;
        // This check carries the rows without a note, since searching for an empty text succeeds
        // in any string.
        EXPECT_EQ(note.empty(), !*c.says) << note;
        EXPECT_NE(note.find(c.says), std::string::npos) << note;
    }
}

TEST(SettingsForms, TextIsWrittenForTxtNamesWithoutThePaddingLine) {
    EXPECT_TRUE(wantsTextSettings("mine.txt"));
    EXPECT_TRUE(wantsTextSettings("MINE.TXT"));
    EXPECT_FALSE(wantsTextSettings("mine.grain"));
    EXPECT_FALSE(wantsTextSettings("txt"));
    // Writing text drops the empty padding line; the other form passes through byte for byte.
    EXPECT_EQ(settingsFileBytes(kBlock, true), kLines);
    EXPECT_EQ(settingsFileBytes(kBlock, false), kBlock);
}
