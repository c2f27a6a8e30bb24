/*
 * Checks the demo text format in both directions, and the checksum of a data folder. ParseDemo
 * sorts the lines of one text into separate lists for input, frame-time changes and state checks,
 * and refuses a damaged text with a message that says what is wrong. DemoInputLine goes the other
 * way, from a window event to a line that ParseInputLine reads back. The checksum test builds a
 * small real folder in the temporary directory and changes it step by step.
 */
#include "harness/demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/keys.h"

namespace {

constexpr const char* kDemo =
    "abuzelbo demo 1\n"
    "data 00112233aabbccdd\n"
    "frame-ms 20\n"
    "word namaz=0\n"
    "word tiblek morva\n"
    "1 activate\n"
    "1 move 320 200\n"
    "10 down right\n"
    "37 ms 33\n"
    "40 press left -3 250\n"
    "41 release left 5 250\n"
    "100 check 212.5 300 0 45\n"
    "120 up right\n"
    "end 150\n";

TEST(Demo, ReadsHeaderInputStepsAndChecks) {
    Demo demo;
    std::string error;
    ASSERT_TRUE(ParseDemo(kDemo, &demo, &error)) << error;
    EXPECT_EQ(demo.data_checksum, "00112233aabbccdd");
    EXPECT_EQ(demo.frame_ms, 20);
    EXPECT_EQ(demo.words, (std::vector<std::string>{"namaz=0", "tiblek morva"}));
    EXPECT_EQ(demo.frames, 150u);
    // The ms line lands in steps and the check line in checks; neither counts among the six input
    // entries below.
    ASSERT_EQ(demo.steps.size(), 1u);
    EXPECT_EQ(demo.steps[0].frame, 37u);
    EXPECT_EQ(demo.steps[0].ms, 33);
    ASSERT_EQ(demo.checks.size(), 1u);
    EXPECT_EQ(demo.checks[0].frame, 100u);
    EXPECT_EQ(demo.checks[0].state, "212.5 300 0 45");
    // Input stays in the order the game took it.
    ASSERT_EQ(demo.input.size(), 6u);
    // Entry 3 is the press, after activate, move and the key going down. A press with a position
    // stays one entry with placed set, and x may be negative.
    EXPECT_EQ(demo.input[3].action, SCRIPT_BUTTON_DOWN);
    EXPECT_TRUE(demo.input[3].placed);
    EXPECT_EQ(demo.input[3].x, -3);
    EXPECT_EQ(demo.input[3].y, 250);
    EXPECT_EQ(demo.input[5].frame, 120u);
    EXPECT_EQ(demo.input[5].action, SCRIPT_KEY_UP);
}

TEST(Demo, TapReleasesAfterTheLinesOfItsOwnFrame) {
    Demo demo;
    std::string error;
    ASSERT_TRUE(ParseDemo("abuzelbo demo 1\ndata 0\nframe-ms 20\n5 tap space\n5 down left\nend 9\n", &demo, &error))
        << error;
    // The tap on the first input line gives a press at frame 5 and a release at frame 6. The
    // release is held back behind "5 down left", so frames never run backwards in the list
    // although the tap was written first.
    ASSERT_EQ(demo.input.size(), 3u);
    EXPECT_EQ(demo.input[1].frame, 5u);
    EXPECT_EQ(demo.input[1].action, SCRIPT_KEY_DOWN);
    EXPECT_EQ(demo.input[2].frame, 6u);
    EXPECT_EQ(demo.input[2].action, SCRIPT_KEY_UP);
}

TEST(Demo, DamagedOrForeignDemosAreRefused) {
    const std::string good = kDemo;
    // Swaps the first occurrence of one piece of the good text, so each case has a single fault.
    // The piece must occur in kDemo: otherwise find gives npos and replace throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each pair is a text and a part of the message it must give. In the case with a NUL byte the
    // literal is split so that the 3 after \0 is not read as part of an octal escape, and the
    // length 9 keeps the string from ending at the NUL. A second check at frame 100 is refused
    // too, while two input lines may share a frame, as both lines of frame 1 do.
    const std::pair<std::string, std::string> bad[] = {
        {"", "not a demo"},
        {with("abuzelbo demo 1", "abuzelbo demo 2"), "a demo of version 2; this game plays version 1"},
        {with("abuzelbo demo 1", "abuzelbo demo x"), "a demo of version x"},
        {with("end 150\n", ""), "cut short: it has no end line"},
        {with("end 150\n", "end 150\n5 down left\n"), "line 15: nothing may follow the end line"},
        {with("data 00112233aabbccdd\n", ""), "the header lacks its data or frame-ms line"},
        {with("37 ms 33", "37 ms 0"), "line 9: ms wants milliseconds from 1 to 60000"},
        {with("37 ms 33", std::string("37 ms 3\0" "3", 9)), "line 9: ms wants milliseconds from 1 to 60000"},
        {with("10 down right", "10 down nokey"), "line 8: unknown key \"nokey\""},
        {with("40 press left -3 250", "40 press left -3"), "line 10: press wants a button, then x and y or nothing"},
        {with("120 up right", "9 up right"), "line 13: an input line goes back to frame 9"},
        {with("120 up right", "120 ms 20\n36 ms 20"), "line 14: an ms line goes back to frame 36"},
        {with("120 up right", "100 check 1 2 3 4"), "line 13: a check line goes back to frame 100"},
        // One carriage return ends a Windows line; a second would be lost
        // when the demo is written again.
        {with("word namaz=0\n", "word namaz=0\r\r\n"), "line 4: a word holds a control character"},
        {with("word namaz=0\n", "word nam\taz=0\n"), "line 4: a word holds a control character"},
        {with("data 00112233aabbccdd\n", "data 00112233aabbccdd\r\r\n"),
         "line 2: the data line holds a control character"},
    };
    for (const auto& [text, message] : bad) {
        Demo demo;
        std::string error;
        EXPECT_FALSE(ParseDemo(text, &demo, &error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(Demo, InputLinesReadBackAsTheSameEvents) {
    WindowEvent key;
    key.type = EVENT_KEY_DOWN;
    key.scan = SCAN_SPACE;
    WindowEvent button;
    button.type = EVENT_BUTTON_UP;
    button.button = 2;
    button.x = 17;
    button.y = 300;
    WindowEvent away;
    away.type = EVENT_ACTIVATE;
    away.active = 0;
    EXPECT_EQ(DemoInputLine(7, key), "7 down space");
    EXPECT_EQ(DemoInputLine(7, button), "7 release right 17 300");
    EXPECT_EQ(DemoInputLine(9, away), "9 deactivate");
    WindowEvent paint;
    paint.type = EVENT_PAINT;
    // A paint is not player input, so it gives an empty line.
    EXPECT_EQ(DemoInputLine(7, paint), "");

    std::vector<ScriptEntry> entries;
    std::string error;
    // Reading back the written line must restore frame, action, button and position.
    ASSERT_TRUE(ParseInputLine(DemoInputLine(7, button), &entries, &error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].frame, 7u);
    EXPECT_EQ(entries[0].action, SCRIPT_BUTTON_UP);
    EXPECT_EQ(entries[0].button, 2);
    EXPECT_EQ(entries[0].x, 17);
    EXPECT_TRUE(entries[0].placed);
}

TEST(Demo, ChecksumFollowsNamesAndContents) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "demo_checksum";
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next checksum reads it.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    auto sum = [&]() {
        std::string checksum, error;
        EXPECT_TRUE(DataFolderChecksum(dir.string(), &checksum, &error)) << error;
        EXPECT_EQ(checksum.size(), 16u);
        return checksum;
    };
    write("a.txt", "one");
    write("levels/b.txt", "two");
    const std::string first = sum();
    EXPECT_EQ(sum(), first);
    // Same length, one letter changed: a checksum built on file sizes alone would miss this.
    write("levels/b.txt", "twO");
    const std::string changed = sum();
    EXPECT_NE(changed, first);
    // Only the name changes here, so the sum must depend on names as well as on bytes.
    fs::rename(dir / "levels/b.txt", dir / "levels/c.txt");
    EXPECT_NE(sum(), changed);

    std::string checksum, error;
    EXPECT_FALSE(DataFolderChecksum((dir / "missing").string(), &checksum, &error));
    EXPECT_NE(error.find("cannot read the data folder"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
