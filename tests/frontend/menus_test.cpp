#include "frontend/menus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game_mode.h"
#include "core/state.h"
#include "frontend/players.h"
#include "input/input.h"
#include "input/pointer.h"
#include "input/typed_text.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace {

// The screens draw into no back buffer here: what is tested is what they
// do with the keys, the pointer and the clock.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualClock(5000);
        ResetMenuState();
        SetDefaultPlayers(0);
        std::memset(key_state, 0, sizeof key_state);
        mouse_click = 0;
        click_block_until = 0;
        now_ms = 5000;
    }
    void TearDown() override {
        std::memset(key_state, 0, sizeof key_state);
        ResetMenuState();
        SetDefaultPlayers(0);
        game_mode = MODE_TITLE;
        UseRealClock();
    }
    static void Hold(i32 scan, bool down) { key_state[scan] = down ? 0x80 : 0; }
};

// Typed text becomes Windows-1252: letters beyond ASCII are kept, a
// question or exclamation mark is not a name character, and a letter the
// code page lacks (g with breve, an emoji, a broken byte) is left out and
// reported.
TEST_F(Menus, TypedTextKeepsOnlyWhatANameCanHold) {
    const struct {
        const char* utf8;
        const char* kept;
        bool refused;
    } cases[] = {
        {"Ab 1-\xC3\xA4?!z", "Ab 1-\xE4z", false},
        {"Zo\xC3\xAB", "Zo\xEB", false},
        {"\xC3\xA9\xC3\xBC\xC3\xB1\xC3\xA7\xC3\xB8\xC5\x93", "\xE9\xFC\xF1\xE7\xF8\x9C", false},
        {"Do\xC4\x9F" "an", "Doan", true},
        {"A\xF0\x9F\x99\x82" "b", "Ab", true},
        {"x\xC3", "x", true},
    };
    for (const auto& c : cases) {
        ClearTypedText();
        AddTypedText(c.utf8);
        std::string taken;
        for (char ch = TakeTypedChar(); ch; ch = TakeTypedChar()) taken += ch;
        EXPECT_EQ(taken, c.kept) << c.utf8;
        EXPECT_EQ(TakeRefusedTyped(), c.refused) << c.utf8;
        EXPECT_FALSE(TakeRefusedTyped());
    }
}

TEST_F(Menus, ZoeIsKeptAsTypedAndALetterLeftOutIsSaid) {
    game_mode = MODE_NEW_PLAYER;
    NameEntry();
    AddTypedText("Zo\xC3\xAB");
    NameEntry();
    EXPECT_STREQ(typed_name, "Zo\xEB");
    AddTypedText("\xC4\x9F");
    NameEntry();
    EXPECT_STREQ(typed_name, "Zo\xEB");
    EXPECT_EQ(refused_note_until, now_ms + 2000);
    Hold(SCAN_RETURN, true);
    NameEntry();
    EXPECT_STREQ(players[0].name, "Zo\xEB");
}

TEST_F(Menus, NameEntryTypesUpTo23CharactersAndBackspaceRepeatsEvery100Ms) {
    game_mode = MODE_NEW_PLAYER;
    NameEntry();  // typing starts: earlier text is dropped
    AddTypedText("Fatima");
    NameEntry();
    EXPECT_STREQ(typed_name, "Fatima");
    AddTypedText("abcdefghijklmnopqrstuvwxyz");
    NameEntry();
    EXPECT_EQ(std::strlen(typed_name), 23u);
    EXPECT_STREQ(typed_name, "Fatimaabcdefghijklmnopq");

    Hold(SCAN_BACKSPACE, true);
    std::string lengths;
    for (int frame = 0; frame < 6; frame++) {
        NameEntry();
        lengths += std::to_string(std::strlen(typed_name)) + " ";
        now_ms += 40;
    }
    // Deletes at 5000 and 5120: each more than 100 ms after the last.
    EXPECT_EQ(lengths, "22 22 22 21 21 21 ");
}

TEST_F(Menus, ReturnMakesThePlayerAndEscapeLeavesWithoutOne) {
    game_mode = MODE_NEW_PLAYER;
    NameEntry();
    AddTypedText("Yusuf");
    Hold(SCAN_RETURN, true);
    NameEntry();
    EXPECT_EQ(game_mode, MODE_PLAYERS_MENU);
    EXPECT_STREQ(players[0].name, "Yusuf");
    EXPECT_EQ(current_player, 0);
    // The typed name stays for the next visit; Escape makes nobody.
    Hold(SCAN_RETURN, false);
    game_mode = MODE_NEW_PLAYER;
    NameEntry();
    EXPECT_STREQ(typed_name, "Yusuf");
    Hold(SCAN_ESCAPE, true);
    NameEntry();
    EXPECT_EQ(game_mode, MODE_PLAYERS_MENU);
    EXPECT_STREQ(players[1].name, "Player 2");
    // A name of blanks makes no player either.
    Hold(SCAN_ESCAPE, false);
    std::strcpy(typed_name, "   ");
    game_mode = MODE_NEW_PLAYER;
    Hold(SCAN_RETURN, true);
    NameEntry();
    EXPECT_EQ(game_mode, MODE_PLAYERS_MENU);
    EXPECT_STREQ(players[1].name, "Player 2");
}

i32 action_calls = 0;
i32 action_second = -1;
void CountAction(i32, i32 second) {
    action_calls++;
    action_second = second;
}

TEST_F(Menus, PromptCountsDownAndReturnsWithoutItsAction) {
    action_calls = 0;
    StartPrompt(MODE_PLAYERS_MENU, 0, CountAction, 0, 4, 10, "Type '%s' to confirm", "Y");
    EXPECT_EQ(game_mode, MODE_PROMPT);
    EXPECT_STREQ(prompt_text, "Type 'Y' to confirm");
    EXPECT_EQ(prompt_deadline, 15000u);
    now_ms = 15000;
    PromptScreen();
    EXPECT_EQ(game_mode, MODE_PROMPT);
    now_ms = 15001;
    PromptScreen();
    EXPECT_EQ(game_mode, MODE_PLAYERS_MENU);
    EXPECT_EQ(action_calls, 0);
}

TEST_F(Menus, ATypedYRunsThePromptsActionEvenWithEscape) {
    action_calls = 0;
    // A "y" typed before the question does not answer it.
    AddTypedText("y");
    StartPrompt(MODE_PLAYERS_MENU, 0, CountAction, 0, 4, 10, "Type 'Y' to confirm");
    PromptScreen();
    EXPECT_EQ(game_mode, MODE_PROMPT);
    // The key where an English keyboard has Y types "z" on a German one.
    Hold(SCAN_Y, true);
    AddTypedText("z");
    PromptScreen();
    EXPECT_EQ(game_mode, MODE_PROMPT);
    EXPECT_EQ(action_calls, 0);
    Hold(SCAN_Y, false);
    for (const char* typed : {"y", "Y"}) {
        SCOPED_TRACE(typed);
        action_calls = 0;
        StartPrompt(MODE_PLAYERS_MENU, 0, CountAction, 0, 4, 10, "Type 'Y' to confirm");
        Hold(SCAN_ESCAPE, true);
        AddTypedText(typed);
        PromptScreen();
        Hold(SCAN_ESCAPE, false);
        EXPECT_EQ(game_mode, MODE_PLAYERS_MENU);
        EXPECT_EQ(action_calls, 1);
        EXPECT_EQ(action_second, 4);
    }
}

TEST_F(Menus, ItemsTakeALeftClickOnlyAndSoundOncePerItem) {
    const MenuRect rect = {32, 100, 252, 120};
    EXPECT_EQ(MenuItem(&rect, "Hiscores", 10, 10), 0);
    mouse_click = 2;
    EXPECT_EQ(MenuItem(&rect, "Hiscores", 40, 105), MENU_ITEM_HOVERED);
    EXPECT_EQ(mouse_click, 2);
    mouse_click = 1;
    EXPECT_EQ(MenuItem(&rect, "Hiscores", 40, 105), MENU_ITEM_HOVERED | MENU_ITEM_CLICKED);
    EXPECT_EQ(mouse_click, 0);
    EXPECT_EQ(click_block_until, 6000u);
    EXPECT_EQ(clicked_now, 1);
    EndMenuFrame();
    EXPECT_EQ(hovered_before.top, 100);
    EXPECT_EQ(hovered_now.top, 0);
    EXPECT_EQ(clicked_now, 0);
}

TEST_F(Menus, PlayerLineBlinksAndSelectsAPlayer) {
    current_player = 10;
    DrawPlayerLine();
    EXPECT_EQ(current_player, 0);
    EXPECT_EQ(player_line_style, 2);
    EXPECT_EQ(blink_phase, 1);
    now_ms += 400;
    DrawPlayerLine();
    EXPECT_EQ(player_line_style, 2);
    now_ms += 101;
    DrawPlayerLine();
    EXPECT_EQ(player_line_style, 1);
    EXPECT_EQ(blink_phase, 0);
}

struct ItemCase {
    void (*screen)();
    i32 mode;
    i32 row;
    i32 leads_to;
};

// Each item of the option, player and after-game menus, clicked with the
// pointer over its row (the window is twice the play screen).
TEST_F(Menus, EveryItemLeadsToItsScreen) {
    ASSERT_TRUE(StartPlatform(true));
    ASSERT_TRUE(CreateGameWindow(" ", 640, 400, true));
    const ItemCase cases[] = {
        {OptionsMenu, MODE_OPTIONS_MENU, 0, MODE_HISCORES},
        {OptionsMenu, MODE_OPTIONS_MENU, 1, MODE_PERSONAL_BEST},
        {OptionsMenu, MODE_OPTIONS_MENU, 2, MODE_PLAYERS_MENU},
        {OptionsMenu, MODE_OPTIONS_MENU, 3, MODE_TITLE},
        {PlayersMenu, MODE_PLAYERS_MENU, 0, MODE_SELECT_PLAYER},
        {PlayersMenu, MODE_PLAYERS_MENU, 1, MODE_NEW_PLAYER},
        {PlayersMenu, MODE_PLAYERS_MENU, 2, MODE_DELETE_PLAYER},
        {PlayersMenu, MODE_PLAYERS_MENU, 3, MODE_OPTIONS_MENU},
        {AfterGameMenu, MODE_AFTER_GAME_MENU, 0, MODE_HISCORES_AFTER_GAME},
        {AfterGameMenu, MODE_AFTER_GAME_MENU, 1, MODE_PERSONAL_BEST_AFTER_GAME},
        {AfterGameMenu, MODE_AFTER_GAME_MENU, 2, MODE_TITLE},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.leads_to);
        game_mode = c.mode;
        click_block_until = 0;
        PointerMoved(2 * 100, 2 * (110 + 20 * c.row), 0);
        mouse_click = 1;
        c.screen();
        EXPECT_EQ(game_mode, c.leads_to);
        EXPECT_EQ(mouse_click, 0);
    }
    // A right click on an item does nothing.
    game_mode = MODE_AFTER_GAME_MENU;
    click_block_until = 0;
    mouse_click = 2;
    AfterGameMenu();
    EXPECT_EQ(game_mode, MODE_AFTER_GAME_MENU);
    DestroyGameWindow();
}

}  // namespace
