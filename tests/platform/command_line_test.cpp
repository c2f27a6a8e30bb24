/*
 * Checks how words join into one command line: empty words and those holding a space or quote are
 * quoted, and backslashes double only before a quote, the closing one included.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, WordsAreQuotedOnlyWhenNeeded) {
    const char* words[] = {"/opt/abu zelbo/abuzelbo", "W", "", "say \"hi\"", "dir\\", "a\\b"};
    SetCommandLine(6, words);
    EXPECT_STREQ(GetCommandLine(), "\"/opt/abu zelbo/abuzelbo\" W \"\" \"say \\\"hi\\\"\" dir\\ a\\b");
}

TEST(CommandLine, BackslashesBeforeQuotesAreDoubled) {
    EXPECT_EQ(QuoteCommandWord("a b\\"), "\"a b\\\\\"");
    EXPECT_EQ(QuoteCommandWord("x\\\"y"), "\"x\\\\\\\"y\"");
    EXPECT_EQ(QuoteCommandWord("tiblek morva"), "\"tiblek morva\"");
}

}  // namespace
