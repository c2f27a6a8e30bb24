/*
 * Sends hot keys to HandleHotKey and window sizes to WindowMenuCommand, with a real platform
 * window behind them. The results are read back from the option globals, the top message, the
 * window title and the client size. The clock now_ms stands still, so the end time of each message
 * can be given exactly. For status texts, the quit question and the F10 menu, the fullscreen
 * global decides how the game answers.
 */
#include "shell/hot_keys.h"

#include <filesystem>
#include <string>

#include "core/frame_timing.h"
#include "core/messages.h"
#include "core/options.h"
#include "platform/keys.h"
#include "platform/present.h"
#include "platform/window.h"
#include "play/hero_control.h"
#include "play/score.h"
#include "shell/window_menu.h"
#include "shell_fixture.h"

namespace {

class HotKeys : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The platform has to run before a window can be made. If either step fails, GoogleTest
        // skips the test body but still calls TearDown.
        ASSERT_TRUE(StartPlatform(true));
        ASSERT_TRUE(CreateMainWindow(1));
        // Known starting values, since a toggle's result depends on what it finds: from 0 the
        // first press must give 1.
        mouse_adjust = soft_blit = color_reset = auto_speed = digit_style = 0;
        drum_volume = 70;
        speed_percent = 100;
        speed_scale = 1.0f;
        look_mode = 0;
        // The end times expected below are this plus the time shown: 14000 is four seconds, 12000
        // two and 15000 five.
        now_ms = 10000;
    }
    // Undoes SetUp in reverse: the menu goes before the window it belongs to, and the shared
    // fixture last.
    void TearDown() override {
        CloseWindowMenu();
        DestroyGameWindow();
        ShellTest::TearDown();
    }
    static i32 ClientWidth() {
        i32 w = 0, h = 0;
        GetGameWindowClientSize(&w, &h);
        return w;
    }
};

// Points at the option's global, so that one loop can check keys which flip different variables.
struct ToggleCase {
    i32 vkey;
    i32* option;
    const char* on_text;   // the top message after switching on; "" for none
    const char* off_text;
};

TEST_F(HotKeys, FunctionKeysToggleTheirOptionAndSaySo) {
    const ToggleCase cases[] = {
        {VKEY_F1 + 0, &mouse_adjust, "Mouse adjustment on", "Mouse adjustment off"},
        {VKEY_F1 + 1, &soft_blit, "Software blitting enabled", "Software blitting disabled"},
        {VKEY_F1 + 2, &color_reset, "Continuous color reset enabled", "Continuous color reset disabled"},
        {VKEY_F1 + 3, &auto_speed, "Auto speed control enabled", "Auto speed control disabled"},
        {VKEY_F1 + 4, &digit_style, "", ""},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.on_text);
        // Empties the message of the case before; otherwise its "off" text would still stand when
        // F5, which shows nothing, is checked.
        SetTopMessage(0, nullptr);
        HandleHotKey(c.vkey, 0);
        EXPECT_EQ(*c.option, 1);
        EXPECT_STREQ(top_message, c.on_text);
        // F5 puts up no message, so it has no end time to check.
        if (c.on_text[0]) {
            EXPECT_EQ(top_message_until, 14000u);
        }
        HandleHotKey(c.vkey, 0);
        EXPECT_EQ(*c.option, 0);
        EXPECT_STREQ(top_message, c.off_text);
    }
}

TEST_F(HotKeys, DrumVolumeMovesInTensOnlyDuringPlay) {
    game_mode = MODE_TITLE;
    HandleHotKey(VKEY_F1 + 5, 0);
    EXPECT_EQ(drum_volume, 70);
    EXPECT_STREQ(top_message, "");

    game_mode = MODE_PLAY;
    // F6 raises the volume: 80, 90, 100, and the fourth press holds at 100.
    for (int i = 0; i < 4; i++) HandleHotKey(VKEY_F1 + 5, 0);
    EXPECT_EQ(drum_volume, 100);
    EXPECT_STREQ(top_message, "Drum volume = 100%");
    EXPECT_EQ(top_message_until, 12000u);
    // F7 lowers it: ten presses reach 0 and the eleventh must not go below.
    for (int i = 0; i < 11; i++) HandleHotKey(VKEY_F1 + 6, 0);
    EXPECT_EQ(drum_volume, 0);
    EXPECT_STREQ(top_message, "Drum volume = 0%");
}

TEST_F(HotKeys, DebugKeysNeedTheDebugPhrase) {
    // F8, F11 and F12 are tried first without debug_enabled and must change nothing.
    HandleHotKey(VKEY_F1 + 7, 0);
    HandleHotKey(VKEY_F1 + 10, 0);
    HandleHotKey(VKEY_F12, 0);
    EXPECT_EQ(score_split, 0);
    EXPECT_EQ(look_mode, 0);
    EXPECT_EQ(show_timings, 0);

    debug_enabled = 1;
    HandleHotKey(VKEY_F1 + 7, 0);
    EXPECT_EQ(score_split, 1);
    HandleHotKey(VKEY_F1 + 7, 0);
    EXPECT_EQ(score_split, 0);
    HandleHotKey(VKEY_F1 + 10, 0);
    EXPECT_EQ(look_mode, 1);
    EXPECT_STREQ(top_message, "Look Mode enabled");
    HandleHotKey(VKEY_F12, 0);
    EXPECT_EQ(show_timings, 1);
    EXPECT_EQ(timings_until, 15000u);
    // Gives the second F12 something to remove: switching the timings off also clears their text.
    SetDebugText(0, "rstr=001");
    HandleHotKey(VKEY_F12, 0);
    EXPECT_EQ(show_timings, 0);
    EXPECT_STREQ(debug_text, "");
}

TEST_F(HotKeys, KeypadKeysStepTheSpeedAndShowItInTheTitle) {
    // From 120 down: tens to 100, fives to 50, ones to 2, which holds.
    speed_percent = 120;
    std::string walked;
    // The step depends on the value before the key: 120 and 110 lose ten, but 100 already loses
    // five, giving 95.
    for (int i = 0; i < 4; i++) {
        HandleHotKey(VKEY_KEYPAD_MINUS, 0);
        walked += std::to_string(speed_percent) + " ";
    }
    EXPECT_EQ(walked, "110 100 95 90 ");
    EXPECT_STREQ(GameWindowTitle(), "Speed is now 90%");
    EXPECT_EQ(title_restore_time, 14000u);
    speed_percent = 50;
    // Likewise 50 is where the steps of one begin on the way down.
    HandleHotKey(VKEY_KEYPAD_MINUS, 0);
    EXPECT_EQ(speed_percent, 49);
    speed_percent = 2;
    HandleHotKey(VKEY_KEYPAD_MINUS, 0);
    EXPECT_EQ(speed_percent, 2);
    // Up: ones below 50, fives below 100, tens up to 3000.
    speed_percent = 49;
    HandleHotKey(VKEY_KEYPAD_PLUS, 0);
    // Going up, 50 already takes a step of five, although it was reached from 49 by a step of one.
    EXPECT_EQ(speed_percent, 50);
    HandleHotKey(VKEY_KEYPAD_PLUS, 0);
    EXPECT_EQ(speed_percent, 55);
    speed_percent = 2990;
    // The first press reaches the upper limit of 3000 and the second must stay there.
    HandleHotKey(VKEY_KEYPAD_PLUS, 0);
    HandleHotKey(VKEY_KEYPAD_PLUS, 0);
    EXPECT_EQ(speed_percent, 3000);
    HandleHotKey(VKEY_KEYPAD_MULTIPLY, 0);
    EXPECT_EQ(speed_percent, 100);
    EXPECT_FLOAT_EQ(speed_scale, 1.0f);
    // Going up from 100 the step is ten, so the percent is 110 and the scale, its hundredth part,
    // is 1.1.
    HandleHotKey(VKEY_KEYPAD_PLUS, 0);
    EXPECT_FLOAT_EQ(speed_scale, 1.1f);
}

TEST_F(HotKeys, PageKeysStepThroughTheWindowSizes) {
    // The window starts at twice the play area.
    SetClientSize(640, 400, 1);
    std::string widths;
    // Page Down enlarges and Page Up shrinks, by half the play area's 320 pixels at a time. From
    // 640 that gives 800, 960, and 960 again at the upper end; then 800, 640, 480, 320, and 320
    // again at the lower end.
    for (const i32 vkey : {VKEY_PAGE_DOWN, VKEY_PAGE_DOWN, VKEY_PAGE_DOWN, VKEY_PAGE_UP, VKEY_PAGE_UP, VKEY_PAGE_UP,
                           VKEY_PAGE_UP, VKEY_PAGE_UP}) {
        HandleHotKey(vkey, 0);
        widths += std::to_string(ClientWidth()) + " ";
    }
    EXPECT_EQ(widths, "800 960 960 800 640 480 320 320 ");
    i32 w = 0, h = 0;
    GetGameWindowClientSize(&w, &h);
    EXPECT_EQ(h, 200);
    // A size from the menu below the play area goes to 100% either way.
    ASSERT_TRUE(WindowMenuCommand(MENU_SIZE_67));
    // 67% of 320 is 214.4, and the fraction is dropped.
    EXPECT_EQ(ClientWidth(), 214);
    HandleHotKey(VKEY_PAGE_DOWN, 0);
    EXPECT_EQ(ClientWidth(), 320);
}

TEST_F(HotKeys, MenuSizesAreTheTwelveScales) {
    // Each size is the 320 by 200 play area times the percent in the command's name; only 67%
    // leaves a fraction in the width.
    const struct {
        i32 command;
        i32 width;
        i32 height;
    } sizes[] = {{MENU_SIZE_300, 960, 600}, {MENU_SIZE_250, 800, 500}, {MENU_SIZE_200, 640, 400},
                 {MENU_SIZE_150, 480, 300}, {MENU_SIZE_100, 320, 200}, {MENU_SIZE_90, 288, 180},
                 {MENU_SIZE_80, 256, 160},  {MENU_SIZE_75, 240, 150},  {MENU_SIZE_70, 224, 140},
                 {MENU_SIZE_67, 214, 134},  {MENU_SIZE_60, 192, 120},  {MENU_SIZE_50, 160, 100}};
    for (const auto& size : sizes) {
        ASSERT_TRUE(WindowMenuCommand(size.command));
        i32 w = 0, h = 0;
        GetGameWindowClientSize(&w, &h);
        EXPECT_EQ(w, size.width) << size.command;
        EXPECT_EQ(h, size.height) << size.command;
    }
    // An unknown command is reported as not handled instead of changing the size.
    EXPECT_FALSE(WindowMenuCommand(0x1234));
}

// Alt+Enter switches the game's display kind with the window, so what
// depends on it follows both ways: status texts, the quit question, F10.
TEST_F(HotKeys, AltEnterSwitchesTheDisplayKindBothWays) {
    fullscreen = 0;
    HandleHotKey(VKEY_F10, 0);
    ASSERT_TRUE(WindowMenuShown());
    // The second argument says whether Alt is held. The menu is still open here, so the switch
    // itself has to close it.
    HandleHotKey(VKEY_RETURN, 1);
    EXPECT_TRUE(GameWindowFullscreen());
    EXPECT_EQ(fullscreen, 1);
    EXPECT_FALSE(WindowMenuShown()) << "full screen has no window menu";
    HandleHotKey(VKEY_F10, 0);
    EXPECT_FALSE(WindowMenuShown());
    // In full screen no title can be seen, so the status goes to the top message.
    ShowStatus(4000, "Speed is now %ld%%", 90L);
    EXPECT_STREQ(top_message, "Speed is now 90%");
    // In full screen no box is put up and -1 comes back. A caller must tell that apart from a real
    // answer.
    EXPECT_EQ(AskOkCancel("Are you sure you wish to quit %s?", "Abu Zelbo"), -1);
    EXPECT_TRUE(shown_boxes.empty());

    HandleHotKey(VKEY_RETURN, 1);
    EXPECT_FALSE(GameWindowFullscreen());
    EXPECT_EQ(fullscreen, 0);
    HandleHotKey(VKEY_RETURN, 0);  // Enter alone is no hot key
    EXPECT_FALSE(GameWindowFullscreen());
    // Drops the text left from full screen, so that the empty check below proves that a windowed
    // status goes to the title alone.
    top_message[0] = 0;
    ShowStatus(4000, "Speed is now %ld%%", 100L);
    EXPECT_STREQ(GameWindowTitle(), "Speed is now 100%");
    EXPECT_STREQ(top_message, "");
    EXPECT_EQ(AskOkCancel("Are you sure you wish to quit %s?", "Abu Zelbo"), ANSWER_OK);
    EXPECT_EQ(shown_boxes.size(), 1u);
    HandleHotKey(VKEY_F10, 0);
    EXPECT_TRUE(WindowMenuShown());
    WindowMenuKey(VKEY_ESCAPE);
    EXPECT_FALSE(WindowMenuShown());
}

TEST_F(HotKeys, ABlankTitleShowsTheGameName) {
    EXPECT_STREQ(GameWindowTitle(), "Abu Zelbo");
    ShowStatus(4000, "Speed is now %ld%%", 100L);
    EXPECT_STREQ(GameWindowTitle(), "Speed is now 100%");
    // An empty title falls back to the game's name, which is how a status text is taken down
    // again.
    SetMainWindowTitle("");
    EXPECT_STREQ(GameWindowTitle(), "Abu Zelbo");
}

TEST_F(HotKeys, PrintScreenWritesThePresentedPicture) {
    const std::filesystem::path pictures = ScratchConfigDir() + "/pictures";
    // Sends the file to the scratch directory, so the user's own pictures are not touched and
    // exactly one file can be expected.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    // Twelve pixels of one byte each, 4 wide and 3 high; the palette has 256 colours of three
    // bytes. The picture is presented first because the screenshot is made from what was presented
    // last.
    u8 pixels[4 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    u8 palette[768] = {};
    ASSERT_TRUE(PresentPicture(pixels, 4, 3, 4, palette, false));
    EXPECT_TRUE(SaveScreenshot());
    // Comes before the next ASSERT, which could leave the test early with the variable still set.
    unsetenv("XDG_PICTURES_DIR");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(pictures / "abuzelbo")) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the name begins with this text.
    EXPECT_EQ(files[0].filename().string().rfind("abuzelbo-", 0), 0u);
    EXPECT_EQ(std::string(GameWindowTitle()).rfind("Screenshot saved: ", 0), 0u);
}

}  // namespace
