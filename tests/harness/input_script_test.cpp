/*
 * Checks that an input script becomes a list of entries in frame order, and that a bad line is
 * refused with its line number and the reason. One script line can give several entries, so the
 * first test compares the whole list before it looks at keys, buttons and positions.
 */
#include "harness/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

TEST(InputScript, EveryActionInFrameOrder) {
    std::vector<ScriptEntry> entries;
    std::string error;
    // The lines are out of order on purpose: frame 30 comes first, and 20 follows 40. Comments,
    // blank lines, a capital in a key name and a Windows line end must all be accepted.
    ASSERT_TRUE(ParseInputScript("# a comment\n"
                                 "30 tap Space\n"
                                 "\n"
                                 "10 down right   # walk\n"
                                 "40 up right\r\n"
                                 "20 click left 100 200\n"
                                 "25 move 5 6\n"
                                 "26 press right\n"
                                 "27 release right\n"
                                 "50 deactivate\n"
                                 "60 activate\n"
                                 "70 close\n",
                                 &entries, &error))
        << error;
    struct Expected {
        u32 frame;
        ScriptAction action;
    };
    // Ten script lines make thirteen entries. "30 tap" gives a press at 30 and a release at 31;
    // "20 click" gives a move and a press at 20, then a release at 21.
    const Expected expected[] = {
        {10, SCRIPT_KEY_DOWN},    {20, SCRIPT_MOVE},       {20, SCRIPT_BUTTON_DOWN}, {21, SCRIPT_BUTTON_UP},
        {25, SCRIPT_MOVE},        {26, SCRIPT_BUTTON_DOWN}, {27, SCRIPT_BUTTON_UP},  {30, SCRIPT_KEY_DOWN},
        {31, SCRIPT_KEY_UP},      {40, SCRIPT_KEY_UP},      {50, SCRIPT_DEACTIVATE}, {60, SCRIPT_ACTIVATE},
        {70, SCRIPT_CLOSE},
    };
    // Stops the test on a wrong count, since the fixed indices below would otherwise reach past
    // the end.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); i++) {
        EXPECT_EQ(entries[i].frame, expected[i].frame) << i;
        EXPECT_EQ(entries[i].action, expected[i].action) << i;
    }
    EXPECT_EQ(entries[0].scan, SCAN_RIGHT);
    EXPECT_EQ(entries[1].x, 100);
    EXPECT_EQ(entries[1].y, 200);
    EXPECT_EQ(entries[2].button, 1);
    EXPECT_EQ(entries[5].button, 2);
    EXPECT_EQ(entries[7].scan, SCAN_SPACE);
}

TEST(InputScript, MistakesNameTheirLine) {
    const std::pair<const char*, const char*> bad[] = {
        {"5 down nokey", "line 1: unknown key \"nokey\""},
        {"\n0 close", "line 2: a line starts with a frame number from 1"},
        {"5 jump", "line 1: unknown action \"jump\""},
        {"5 move 10", "line 1: move wants x and y in client pixels"},
        {"5 click middle 1 2", "line 1: click wants left or right"},
        {"5 close now", "line 1: unexpected \"now\""},
    };
    for (const auto& [text, message] : bad) {
        std::vector<ScriptEntry> entries;
        std::string error;
        EXPECT_FALSE(ParseInputScript(text, &entries, &error)) << text;
        EXPECT_EQ(error, message);
    }
    // A NUL byte inside a number does not end it early.
    std::vector<ScriptEntry> entries;
    std::string error;
    ASSERT_TRUE(ParseInputScript("5 pad stick 12 -3", &entries, &error)) << error;
    EXPECT_FALSE(ParseInputScript(std::string("5 pad stick 1\0" "2 -3", 17), &entries, &error));
    EXPECT_EQ(error, "line 1: pad stick wants x and y from -32768 to 32767");
}

}  // namespace
