/*
 * Checks how a command line is cut into words and what those words do to the options.
 * SplitCommandLine fills the shared command_words and command_word_count, and
 * ApplyCommandLineOptions works from that table, so the split has to come first. The option cases
 * set the globals to known values, apply one line and compare all six.
 */
#include "shell/command_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "core/state.h"
#include "platform/command_line.h"

namespace {

// Copies the word table as the latest split left it, so that one comparison checks both the count
// and the texts.
std::vector<std::string> Words() {
    std::vector<std::string> words;
    for (i32 i = 0; i < command_word_count; i++) words.push_back(command_words[i]);
    return words;
}

TEST(CommandWords, SplitAtBlanksWithQuotesGrouping) {
    // A tab parts words as a blank does. Quotes inside a word join its pieces, so a"b c"d becomes
    // "ab cd", and a bare "" still counts as an empty word.
    SplitCommandLine("  abuzelbo\t\"tiblek morva\"  level=2 \"\" a\"b c\"d  ");
    EXPECT_EQ(Words(), (std::vector<std::string>{"abuzelbo", "tiblek morva", "level=2", "", "ab cd"}));

    // A word keeps 31 characters; 17 words are taken, the path among them.
    std::string line = "abuzelbo " + std::string(40, 'x');
    // The path is word 0 and the x's are word 1, so w0 lands at index 2 and w14 at 16, the last
    // place; w15 to w19 are dropped.
    for (int i = 0; i < 20; i++) line += " w" + std::to_string(i);
    SplitCommandLine(line.c_str());
    ASSERT_EQ(command_word_count, MAX_COMMAND_WORDS);
    EXPECT_EQ(Words()[1], std::string(31, 'x'));
    EXPECT_EQ(Words()[16], "w14");

    // The table was full before, so this also shows that a new split starts the count afresh.
    SplitCommandLine("");
    EXPECT_EQ(command_word_count, 0);
}

TEST(CommandWords, TheGamesOwnCommandLineSplitsBackIntoItsWords) {
    // Each word is hard to quote in its own way: a blank in the path, quotes inside, a backslash
    // at the end, and a backslash right before a quote. All stay under 31 characters, so none is
    // cut.
    const std::vector<std::string> words = {"/opt/abu zelbo/abuzelbo", "W", "say \"hi\"", "dir\\", "a\\b", "x \\\"y"};
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
    SplitCommandLine(GetCommandLine());
    EXPECT_EQ(Words(), words);
}

// The line and the values expected after it. A row ending in 1, 0, 7, 0, 1, 1 means that nothing
// changed from the test's starting values.
struct OptionCase {
    const char* line;
    i32 fullscreen, async_blit, soft_blit, skip_salat, mouse_adjust, auto_speed;
};

class CommandWordOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandWordOptions, SetTheirOptions) {
    const OptionCase& c = GetParam();
    fullscreen = 1;
    async_blit = 0;
    soft_blit = 7;  // as the settings file left it
    skip_salat = 0;
    mouse_adjust = 1;
    auto_speed = 1;
    SplitCommandLine(c.line);
    ApplyCommandLineOptions();
    EXPECT_EQ(fullscreen, c.fullscreen);
    EXPECT_EQ(async_blit, c.async_blit);
    EXPECT_EQ(soft_blit, c.soft_blit);
    EXPECT_EQ(skip_salat, c.skip_salat);
    EXPECT_EQ(mouse_adjust, c.mouse_adjust);
    EXPECT_EQ(auto_speed, c.auto_speed);
    // The options are globals and outlive the case, so they are put back for the tests that
    // follow.
    fullscreen = async_blit = soft_blit = skip_salat = 0;
    mouse_adjust = auto_speed = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandWordOptions,
    ::testing::Values(OptionCase{"abuzelbo", 1, 0, 7, 0, 1, 1},
                      // The path is not a word: "W" there does nothing.
                      OptionCase{"W", 1, 0, 7, 0, 1, 1},
                      OptionCase{"abuzelbo w", 0, 0, 7, 0, 1, 1},
                      OptionCase{"abuzelbo -W /y", 0, 1, 7, 0, 1, 1},
                      OptionCase{"abuzelbo \\Window", 0, 0, 7, 0, 1, 1},
                      // Any word starting with W, even one meant for the size.
                      OptionCase{"abuzelbo width:640 height:480", 0, 0, 7, 0, 1, 1},
                      OptionCase{"abuzelbo B D M N Q T -x", 1, 0, 7, 0, 1, 1},
                      OptionCase{"abuzelbo softblit=1", 1, 0, 1, 0, 1, 1},
                      OptionCase{"abuzelbo SOFTBLIT=0", 1, 0, 0, 0, 1, 1},
                      OptionCase{"abuzelbo softblit=99999999999", 1, 0, 2147483647, 0, 1, 1},
                      OptionCase{"abuzelbo Namaz=0 -mouseadjust=0 auto=0", 1, 0, 7, 1, 0, 0},
                      OptionCase{"abuzelbo namaz=1 mouseadjust=1 auto=1", 1, 0, 7, 0, 1, 1}));

}  // namespace
