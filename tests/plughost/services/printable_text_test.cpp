// Outside text made safe for the terminal.
#include <gtest/gtest.h>

#include "plughost/services/printable_text.h"

TEST(PrintableText, NonPrintableBytesAreShownEscaped) {
    EXPECT_EQ(plughost::printableText("Walker"), "Walker");
    // The length 8 counts the bytes by hand; change it along with the text.
    EXPECT_EQ(plughost::printableText(std::string("a\x1b[2Jb\n\xff", 8)), "a\\x1B[2Jb\\x0A\\xFF");
    EXPECT_EQ(plughost::printableText("C:\\shots\\in.png"), "C:\\shots\\in.png") << "a Windows path as written";
    // Only a backslash before an x is escaped, so \x in the result can only begin an escape.
    EXPECT_EQ(plughost::printableText("C:\\xfiles"), "C:\\x5Cxfiles") << "never mistaken for an escape";
    EXPECT_EQ(plughost::printableText(std::string(300, 'x'), 10), "xxxxxxxxxx...");
}
