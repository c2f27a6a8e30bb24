/*
 * Runs level set-up and whole frames without a player and checks what they leave in the globals.
 * StartWith supplies the command line, which PrepareLevel searches for debug words at the first
 * set-up, while RunFrame handles the timing text and the window title. Time is now_ms, moved by
 * hand, so a test decides exactly when something falls due.
 */
#include "shell/frame.h"

#include <cstring>

#include "graphics/present.h"
#include "quiz/quiz.h"
#include "shell_fixture.h"

namespace {

using Frame = ShellTest;

// Passes the whole text as a single argument after the program name, blanks included. It must run
// before the PrepareLevel that is to read it.
void StartWith(const char* command_line) {
    const char* words[] = {"abuzelbo", command_line};
    SetCommandLine(2, words);
}

// The debug words and the globals expected after set-up. The level in the words counts from 1 and
// the global from 0, so level=3 is stored as 2.
struct DebugWordsCase {
    const char* words;
    i32 level;
    i32 mode;
    i32 infinite;
    i32 questions;
    i32 debug;
};
// GoogleTest finds this by its argument type and uses it to show the case in a failure; without it
// the struct would be printed as raw bytes.
void PrintTo(const DebugWordsCase& c, std::ostream* os) { *os << c.words; }

class DebugWords : public ShellTest, public ::testing::WithParamInterface<DebugWordsCase> {};

TEST_P(DebugWords, FirstSetUpReadsThem) {
    const DebugWordsCase& c = GetParam();
    // Cleared before and after, since a 7 left by one case would spoil the next one's check.
    num_questions = 0;
    game_mode = MODE_OPTIONS_MENU;  // keeps PrepareLevel from picking a level at random
    StartWith(c.words);
    PrepareLevel();
    EXPECT_EQ(debug_enabled, c.debug);
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(game_mode, c.mode);
    EXPECT_EQ(infinite_lives, c.infinite);
    EXPECT_EQ(num_questions, c.questions);
    num_questions = 0;
}

// A negative level also gives infinite lives: for -2 the sign is dropped and 2 - 1 is stored. A
// level word starts play at once, while numquestions alone leaves the mode as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugWords,
    ::testing::Values(DebugWordsCase{"tiblek morva level=3", 2, MODE_PLAY, 0, 0, 1},
                      // level=0 gives -1, which the unsigned test turns into 0.
                      DebugWordsCase{"tiblek morva level=0", 0, MODE_PLAY, 0, 0, 1},
                      DebugWordsCase{"TIBLEK MORVA LEVEL=-2", 1, MODE_PLAY, 1, 0, 1},
                      DebugWordsCase{"tiblek morva numquestions=7", 0, MODE_OPTIONS_MENU, 0, 7, 1},
                      // Without the phrase the words mean nothing.
                      DebugWordsCase{"level=3 numquestions=7", 0, MODE_OPTIONS_MENU, 0, 0, 0}));

TEST_F(Frame, ALevelThatDoesNotExistStopsTheGameWithAMessage) {
    game_mode = MODE_OPTIONS_MENU;
    // The most negative number must not overflow when its sign is dropped.
    for (const char* words : {"tiblek morva level=5", "tiblek morva level=-9223372036854775808"}) {
        SCOPED_TRACE(words);
        // The words are read only once, so the second pass needs them forgotten, and the boxes
        // emptied so that the count of one is its own.
        ResetProcessState();
        ForgetDebugWordsRead();
        shown_boxes.clear();
        StartWith(words);
        EXPECT_FALSE(PrepareLevel());
        EXPECT_EQ(error_stop, 1);
        ASSERT_EQ(shown_boxes.size(), 1u);
        EXPECT_NE(shown_boxes[0].text.find("there is no such level (the levels are 1 to 4)"), std::string::npos)
            << shown_boxes[0].text;
    }
}

TEST_F(Frame, DebugWordsAreReadOnlyOnce) {
    game_mode = MODE_OPTIONS_MENU;
    StartWith("tiblek morva level=3");
    PrepareLevel();
    EXPECT_EQ(level, 2);
    // Differs from the 2 that the words gave, so a second reading would show.
    level = 1;
    PrepareLevel();
    EXPECT_EQ(level, 1);
}

TEST_F(Frame, TitleSetUpPicksOneOfTheThreeLevels) {
    // Starts outside the range of 0 to 2, so the test passes only if a level was really picked.
    level = 3;
    PrepareLevel();
    EXPECT_GE(level, 0);
    EXPECT_LE(level, 2);
}

TEST_F(Frame, TimingsShowOnceAtTheSixteenthFrameThenSwitchOff) {
    setup_done = 1;
    show_timings = 1;  // as the "timings" word sets it, with timings_until still 0
    // The clock stands still, so every stamp of the frame is its start.
    for (u32& stamp : present_times) stamp = timeGetTime();
    // The text is made once per 16 frames, so after 15 it must still be empty. The 16th frame
    // writes it and, as the end time of 0 has already passed, switches the timings off.
    for (int i = 0; i < 15; i++) RunFrame();
    EXPECT_STREQ(debug_text, "");
    EXPECT_EQ(show_timings, 1);
    RunFrame();
    EXPECT_STREQ(debug_text, "rstr=000 pr=000\nBlit: 000 000 000\ndmp=000\n");
    EXPECT_EQ(show_timings, 0);
    RunFrame();  // the text stays until replaced
    EXPECT_STREQ(debug_text, "rstr=000 pr=000\nBlit: 000 000 000\ndmp=000\n");
}

TEST_F(Frame, TimingsKeepGoingUntilTheirEndTime) {
    setup_done = 1;
    show_timings = 1;
    timings_until = now_ms + 5000;
    // Three rounds of 16 with the clock before the end time. The frame count reads 48, so it runs
    // on from round to round.
    for (int i = 0; i < 48; i++) RunFrame();
    EXPECT_EQ(show_timings, 1);
    EXPECT_EQ(timing_sums.frames, 48);
    // The end time itself already counts as over; the round that ends at frame 64 switches off.
    now_ms = timings_until;
    for (int i = 0; i < 16; i++) RunFrame();
    EXPECT_EQ(show_timings, 0);
}

TEST_F(Frame, WindowTitleIsClearedWhenItsTimeComes) {
    setup_done = 1;
    // The title is due at exactly 2000, not one later, and 0 then marks that nothing is waiting.
    title_restore_time = 2000;
    now_ms = 1999;
    RunFrame();
    EXPECT_EQ(title_restore_time, 2000u);
    now_ms = 2000;
    RunFrame();
    EXPECT_EQ(title_restore_time, 0u);
}

}  // namespace
