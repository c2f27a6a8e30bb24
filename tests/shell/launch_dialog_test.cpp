/*
 * Plays the launch dialog from a script instead of a mouse. RunLaunchOptionsDialog calls the hook
 * ClickNext each turn, which notes how the dialog stands and then posts the next click named in
 * clicks. The tests check the result, the option globals and the notes. A script has to end with
 * something that closes the dialog, because nothing is posted after its last entry.
 */
#include "shell/launch_dialog.h"

#include <string>

#include "core/options.h"
#include "platform/tool_window.h"
#include "platform/window.h"
#include "shell_fixture.h"

namespace {

// Each test clicks through the dialog with a list of control names, one a
// turn, as a player would.
std::vector<std::string> clicks;
// Noted before the turn's click is posted, so entry n shows the effect of the first n clicks.
std::vector<i32> unfolded_at_turn;
struct Place {
    i32 x, y, width, height;
};
std::vector<Place> dialog_at_turn;

// Turns count from 1, so turn 1 plays clicks[0]. An ASSERT that fails here leaves only this
// function, not the test that runs the dialog.
void ClickNext(i32 turn) {
    unfolded_at_turn.push_back(dialog_unfolded);
    Place p{};
    ToolWindowPlace(TOOL_DIALOG, &p.x, &p.y, &p.width, &p.height);
    dialog_at_turn.push_back(p);
    const std::size_t step = static_cast<std::size_t>(turn - 1);
    if (step >= clicks.size()) return;
    // The close box belongs to the window and is no control of the dialog, so it has no centre to
    // look up.
    if (clicks[step] == "close") {
        ASSERT_TRUE(PostToolClose(TOOL_DIALOG));
        return;
    }
    i32 x = 0, y = 0;
    ASSERT_TRUE(LaunchControlCentre(LaunchControlByName(clicks[step].c_str()), &x, &y));
    ASSERT_TRUE(PostToolClick(TOOL_DIALOG, x, y));
}

class LaunchDialog : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(StartPlatform(true));
        // The notes are file globals, so those of the last test must go before the hook adds new
        // ones.
        unfolded_at_turn.clear();
        dialog_at_turn.clear();
        SetLaunchDialogHook(ClickNext);
    }
    void TearDown() override {
        // Without this a later dialog would still be clicked through by the old script.
        SetLaunchDialogHook(nullptr);
        ShellTest::TearDown();
    }
};

TEST_F(LaunchDialog, WindowedAndFullScreenStartTheGameQuitEndsIt) {
    // Starting from 1, "windowed" has to clear fullscreen, while "quit" leaves it alone and is
    // told apart by its -1.
    const struct {
        const char* button;
        i32 result;
        i32 fullscreen;
    } cases[] = {{"windowed", 0, 0}, {"fullscreen", 0, 1}, {"quit", -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        fullscreen = 1;
        clicks = {c.button};
        EXPECT_EQ(RunLaunchOptionsDialog(), c.result);
        EXPECT_EQ(fullscreen, c.fullscreen);
        EXPECT_FALSE(ToolWindowOpen(TOOL_DIALOG));
        EXPECT_FALSE(ToolWindowOpen(TOOL_SPLASH));
    }
}

TEST_F(LaunchDialog, AdvancedUnfoldsTheOptionsAndRestoreDefaultsKeepsTheDisplay) {
    soft_blit = 0;
    auto_speed = 1;
    mouse_adjust = 1;
    digit_style = 0;
    drum_volume = 30;
    fullscreen = 0;
    // The toggles are only there once unfolded; the folded dialog has none.
    clicks = {"softblit", "advanced", "softblit", "autospeed", "western", "advanced", "advanced", "fullscreen"};
    // The first "softblit" falls on the folded dialog and does nothing; if it counted, the second
    // would switch the option back to 0.
    EXPECT_EQ(RunLaunchOptionsDialog(), 0);
    EXPECT_EQ(soft_blit, 1);
    EXPECT_EQ(auto_speed, 0);
    EXPECT_EQ(digit_style, 1);
    EXPECT_EQ(fullscreen, 1);
    ASSERT_GE(unfolded_at_turn.size(), 8u);
    // Still folded after one click, unfolded after the second, and folded again after the sixth.
    EXPECT_EQ(unfolded_at_turn[1], 0);
    EXPECT_EQ(unfolded_at_turn[2], 1);
    EXPECT_EQ(unfolded_at_turn[6], 0);

    // The close box starts the game as the display stands.
    clicks = {"advanced", "mouseadjust", "restore", "close"};
    // The mouse option goes from 1 to 0 by its toggle and back to 1 by "restore". The drum volume
    // returns from 30 to 70, but fullscreen keeps the 1 from the first run.
    EXPECT_EQ(RunLaunchOptionsDialog(), 0);
    EXPECT_EQ(auto_speed, 1);
    EXPECT_EQ(mouse_adjust, 1);
    EXPECT_EQ(digit_style, 0);
    EXPECT_EQ(drum_volume, 70);
    EXPECT_EQ(fullscreen, 1);
}

// Under the splash the unfolded dialog would run off a screen lower than
// about 900 pixels; it moves up over the splash as far as it must, and
// back under it when folded.
TEST_F(LaunchDialog, TheUnfoldedDialogStaysOnTheScreen) {
    i32 screen_w = 0, screen_h = 0;
    ASSERT_TRUE(DesktopSize(&screen_w, &screen_h));
    clicks = {"advanced", "advanced", "windowed"};
    EXPECT_EQ(RunLaunchOptionsDialog(), 0);
    ASSERT_GE(dialog_at_turn.size(), 3u);
    const Place folded = dialog_at_turn[0], unfolded = dialog_at_turn[1], folded_again = dialog_at_turn[2];
    ASSERT_GT(unfolded.height, folded.height);
    EXPECT_GE(unfolded.y, 0);
    EXPECT_LE(unfolded.y + unfolded.height, screen_h);
    // Whether the dialog has to move depends on the screen the test runs on. With the folded top
    // at 400, an unfolded height of 500 and a screen of 800, it would end at 900, so it must move
    // up to 300.
    if (folded.y + unfolded.height > screen_h) {
        EXPECT_EQ(unfolded.y + unfolded.height, screen_h);
    }
    EXPECT_EQ(unfolded.x, folded.x);
    EXPECT_EQ(folded_again.y, folded.y);
    EXPECT_EQ(folded_again.height, folded.height);
}

TEST_F(LaunchDialog, TheGuideHas44LinesAndEndsWithAnEmptyOne) {
    const std::string text = launch_help_text;
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) lines++;
    // The last line break ends the empty line, so 45 breaks stand for 44 lines and that one.
    EXPECT_EQ(lines, 45u);
    EXPECT_EQ(text.rfind("Abu Zelbo control keys:\r\n\r\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 6), "t)\r\n\r\n");
}

}  // namespace
