/*
 * Runs the menu screens, the name entry and the timed yes/no prompt, each written as one call per
 * frame that both draws and reacts. The menus share a pattern: BeginMenu shows the panel and gets
 * the pointer, an ItemColumn places the items, a click changes game_mode or starts play, and
 * EndMenuFrame closes the frame. A changed game_mode does not cut the current call short; the rest
 * of the screen is still drawn. Name entry and the prompt turn text input on when they open and
 * off again when they leave.
 */
#include "frontend/menus.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/game_mode.h"
#include "core/play_area.h"
#include "core/play_state.h"
#include "core/state.h"
#include "frontend/players.h"
#include "graphics/text.h"
#include "input/input.h"
#include "input/pointer.h"
#include "input/typed_text.h"
#include "platform/events.h"
#include "platform/keys.h"
#include "play/level_start.h"
#include "play/pause_flags.h"
#include "play/screens.h"

// Alternates between 1 and 2; blink_phase follows it as 0 and 1.
i32 player_line_style = 1;
i32 blink_phase = 0;
u32 player_line_toggle = 0;
char typed_name[TYPED_NAME_SIZE] = {};
u32 last_key_time = 0;
u32 refused_note_until = 0;
char prompt_text[PROMPT_TEXT_SIZE] = {};
i32 prompt_return_mode = MODE_TITLE;
// PromptScreen takes 0 as no time limit and then shows no countdown.
u32 prompt_deadline = 0;
PromptAction prompt_action = nullptr;
i32 prompt_first = 0;
i32 prompt_second = 0;
i32 prompt_style = 1;
u32 prompt_toggle = 0;

namespace {

constexpr i32 ITEM_LEFT = 32;
constexpr i32 ITEM_TOP = 100;
constexpr i32 ITEM_WIDTH = 220;
constexpr i32 ITEM_HEIGHT = 20;
constexpr u32 BLINK_MS = 500;
constexpr u32 BACKSPACE_REPEAT_MS = 100;
constexpr u32 REFUSED_NOTE_MS = 2000;
constexpr i32 STATUS_STYLE = TEXT_GREY;
// Leaves one byte of typed_name for the terminator.
constexpr i32 NAME_LENGTH_MAX = TYPED_NAME_SIZE - 1;

// Tells the first frame of a name entry from the later ones, so the setup in NameEntry runs once
// per visit.
bool name_entry_open = false;

// The menu's items, each in the next 20-pixel row.
class ItemColumn {
public:
    ItemColumn(i32 px, i32 py) : px_(px), py_(py) {}
    // The MENU_ITEM_* bits of the next item.
    i32 Next(const char* text) {
        const MenuRect rect = {ITEM_LEFT, top_, ITEM_LEFT + ITEM_WIDTH, top_ + ITEM_HEIGHT};
        // Rows are handed out by call: the first item covers y 100..120, the next 120..140. An
        // item that is not offered therefore leaves no gap.
        top_ += ITEM_HEIGHT;
        return MenuItem(&rect, text, px_, py_);
    }

private:
    i32 px_;
    i32 py_;
    i32 top_ = ITEM_TOP;
};

// The line under the items that tells what a saved or paused game holds.
void GameStatusLine(i32 points, i32 game_lives, i32 level_index) {
    char text[96];
    // Levels count from 0 inside the game and from 1 on screen, so index 0 reads "level 1".
    std::snprintf(text, sizeof text, "%ld points, %ld lives, level %ld ", static_cast<long>(points),
                  static_cast<long>(game_lives), static_cast<long>(level_index) + 1);
    const TextRect rect = {2, 160, screen_width - 2, 180};
    DrawStyledText(&rect, text, STATUS_STYLE);
}

// The menu screens start alike: the panel, then the pointer; without the
// pointer they draw nothing.
bool BeginMenu(i32* px, i32* py) {
    ShowCentrePanel();
    return GetPointerPos(px, py);
}

// A choice of a screen that goes back to the title.
void BackToTitle() {
    game_mode = MODE_TITLE;
    ShowTitleSprites(1);
}

void FlipBlink(u32* toggle_time, i32* style) {
    // The next flip is timed from now, not from the missed moment: with a toggle time of 9900 and
    // now_ms at 10000 it becomes 10500. A long pause thus causes one flip, not a burst.
    if (now_ms <= *toggle_time) return;
    *toggle_time = now_ms + BLINK_MS;
    *style = *style == 1 ? 2 : 1;
}

// Only spaces count as blank, and an empty text has nothing else, so it returns false.
bool HasNonBlank(const char* text) {
    for (; *text; text++)
        if (*text != ' ') return true;
    return false;
}

void LeaveNameEntry() {
    // Makes the next visit to NameEntry open afresh and drop whatever was typed in between.
    name_entry_open = false;
    EnableTextInput(false);
    game_mode = MODE_PLAYERS_MENU;
}

}  // namespace

void ResetMenuState() {
    ResetMenuWidgets();
    player_line_style = 1;
    blink_phase = 0;
    player_line_toggle = 0;
    typed_name[0] = 0;
    last_key_time = 0;
    prompt_text[0] = 0;
    prompt_return_mode = MODE_TITLE;
    prompt_deadline = 0;
    prompt_action = nullptr;
    prompt_first = prompt_second = 0;
    prompt_style = 1;
    prompt_toggle = 0;
    name_entry_open = false;
    refused_note_until = 0;
    ClearTypedText();
}

void DrawPlayerLine() {
    FlipBlink(&player_line_toggle, &player_line_style);
    blink_phase = player_line_style == 2 ? 1 : 0;
    // Repairs a bad index before it is used to reach into players.
    if (current_player < 0 || current_player >= MAX_PLAYERS) current_player = 0;
    char text[64];
    // The precision ends the read after PLAYER_NAME_SIZE characters, even if the name field has no
    // terminator.
    std::snprintf(text, sizeof text, "Player:   %.*s", PLAYER_NAME_SIZE, players[current_player].name);
    const TextRect rect = {2, 2, 222, 22};
    DrawStyledText(&rect, text, player_line_style);
}

void DrawDifficultyPrompt() {
    const TextRect rect = {2, 22, 320, 42};
    // blink_phase is set in DrawPlayerLine, so drawing that line first keeps both texts in step.
    DrawStyledText(&rect, "Select difficulty level for questions...", blink_phase == 0 ? TEXT_RED : TEXT_BLUE);
}

void StartMenu() {
    i32 px = 0, py = 0;
    if (!BeginMenu(&px, &py)) return;
    // With a bad player index the items are missing for this frame only; DrawPlayerLine below
    // resets the index to 0.
    if (current_player >= 0 && current_player < MAX_PLAYERS) {
        const PlayerRecord& player = players[current_player];
        ItemColumn items(px, py);
        if (items.Next("Start new game") & MENU_ITEM_CLICKED) {
            ShowTitleSprites(0);
            ConsumeClick(1000);
            game_mode = MODE_DIFFICULTY_MENU;
        }
        // Offered only when both lives and score are non-zero. Without it "Continue game" moves up
        // a row, to y = 120 instead of 140.
        if (player.saved_lives != 0 && player.saved_score != 0) {
            const i32 bits = items.Next("Load last game");
            if (bits & MENU_ITEM_HOVERED) GameStatusLine(player.saved_score, player.saved_lives, player.saved_level);
            if (bits & MENU_ITEM_CLICKED) {
                StartCurrentLevel();
                StartGame(player.saved_lives, player.saved_score, player.saved_level);
                ShowTitleSprites(0);
            }
        }
        if (paused) {
            const i32 bits = items.Next("Continue game");
            if (bits & MENU_ITEM_HOVERED) GameStatusLine(TotalScore(), lives, level);
            if (bits & MENU_ITEM_CLICKED) {
                // One copy decides both the mode and the ResumePlay argument, whatever ResumePlay
                // does to the flag.
                const i32 from_quiz = paused_in_quiz;
                game_mode = from_quiz ? MODE_QUIZ : MODE_PLAY;
                // Gameplay brightens again; the quiz stays on its dimmed field.
                ResumePlay(from_quiz ? 0 : 1);
                ShowTitleSprites(0);
            }
        }
    }
    DrawPlayerLine();
    // NavigationButtons wants a row pointer, but with the arrows off it never touches it.
    i32 no_rows = 0;
    NavigationButtons(0, MODE_TITLE, NO_FORWARD_BUTTON, &no_rows, 0, 0);
    // The back button reports only through game_mode, so its click is noticed here and the title
    // sprites are shown again.
    if (game_mode == MODE_TITLE) ShowTitleSprites(1);
    EndMenuFrame();
}

void DifficultyMenu() {
    i32 px = 0, py = 0;
    if (!BeginMenu(&px, &py)) return;
    ItemColumn items(px, py);
    // The choice is kept until all three items are drawn, and -1 means none. The value is the
    // item's index, so "Difficulty level two" stores 1.
    i32 chosen = -1;
    const char* const names[3] = {"Difficulty level one", "Difficulty level two", "Difficulty level three"};
    for (i32 d = 0; d < 3; d++)
        if (items.Next(names[d]) & MENU_ITEM_CLICKED) chosen = d;
    DrawPlayerLine();
    DrawDifficultyPrompt();
    if (chosen >= 0) {
        // Without a current player the game still starts, but the difficulty is not stored.
        if (PlayerRecord* player = CurrentPlayer()) player->difficulty = chosen;
        StartCurrentLevel();
        // A new game has one life, no points and level index 0.
        StartGame(1, 0, 0);
        ShowTitleSprites(0);
    }
    EndMenuFrame();
}

void OptionsMenu() {
    i32 px = 0, py = 0;
    if (!BeginMenu(&px, &py)) return;
    ItemColumn items(px, py);
    // Each item is drawn even after an earlier one was clicked. The rows do not overlap, so one
    // pointer position can choose only one of them.
    if (items.Next("Hiscores") & MENU_ITEM_CLICKED) game_mode = MODE_HISCORES;
    if (items.Next("Personal Best") & MENU_ITEM_CLICKED) game_mode = MODE_PERSONAL_BEST;
    if (items.Next("Players") & MENU_ITEM_CLICKED) game_mode = MODE_PLAYERS_MENU;
    if (items.Next("Start Menu") & MENU_ITEM_CLICKED) BackToTitle();
    DrawPlayerLine();
    EndMenuFrame();
}

void PlayersMenu() {
    i32 px = 0, py = 0;
    if (!BeginMenu(&px, &py)) return;
    ItemColumn items(px, py);
    if (items.Next("Select Player") & MENU_ITEM_CLICKED) game_mode = MODE_SELECT_PLAYER;
    if (items.Next("New Player") & MENU_ITEM_CLICKED) game_mode = MODE_NEW_PLAYER;
    if (items.Next("Delete Player") & MENU_ITEM_CLICKED) game_mode = MODE_DELETE_PLAYER;
    if (items.Next("Back to Options Menu") & MENU_ITEM_CLICKED) game_mode = MODE_OPTIONS_MENU;
    DrawPlayerLine();
    EndMenuFrame();
}

void AfterGameMenu() {
    i32 px = 0, py = 0;
    if (!BeginMenu(&px, &py)) return;
    ItemColumn items(px, py);
    // Not the modes OptionsMenu sets for the same two tables, so the menu that opened a table can
    // be told from the mode.
    if (items.Next("View Hiscores") & MENU_ITEM_CLICKED) game_mode = MODE_HISCORES_AFTER_GAME;
    if (items.Next("View Personal Best") & MENU_ITEM_CLICKED) game_mode = MODE_PERSONAL_BEST_AFTER_GAME;
    if (items.Next("Start Menu") & MENU_ITEM_CLICKED) BackToTitle();
    DrawPlayerLine();
    EndMenuFrame();
}

void NameEntry() {
    ShowCentrePanel();
    if (!name_entry_open) {
        // Typing starts here: nothing typed before counts.
        name_entry_open = true;
        ClearTypedText();
        EnableTextInput(true);
    }
    // Characters as the keyboard layout makes them; the system repeats a
    // held key.
    for (char c = TakeTypedChar(); c; c = TakeTypedChar()) {
        const std::size_t length = std::strlen(typed_name);
        // Once the name is full, further characters are still taken from the queue but dropped, so
        // they cannot appear later when Backspace makes room.
        if (length < NAME_LENGTH_MAX) {
            typed_name[length] = c;
            typed_name[length + 1] = 0;
        }
    }
    // A character no name can hold is left out, and the screen says so for
    // a while.
    if (TakeRefusedTyped()) refused_note_until = now_ms + REFUSED_NOTE_MS;
    // Each refused character moves the end of the note to 2000 ms from then.
    if (now_ms < refused_note_until) {
        const TextRect note = {32, 126, 316, 146};
        DrawStyledText(&note, "That letter cannot go into a name", TEXT_RED);
    }
    // Backspace deletes one character every 100 ms while held.
    if (KeyDown(SCAN_BACKSPACE) && now_ms > last_key_time + BACKSPACE_REPEAT_MS) {
        last_key_time = now_ms;
        const std::size_t length = std::strlen(typed_name);
        // On an empty name the unsigned length - 1 would wrap round to a huge index.
        if (length > 0) typed_name[length - 1] = 0;
    }
    // "Name: " takes 6 bytes and a full name with its terminator TYPED_NAME_SIZE, so 8 extra bytes
    // are enough.
    char text[TYPED_NAME_SIZE + 8];
    std::snprintf(text, sizeof text, "Name: %s", typed_name);
    const TextRect rect = {32, 150, 288, 174};
    DrawNameText(&rect, text);

    // Enter is tested before Escape, so pressing both keeps the name.
    if (KeyDown(SCAN_RETURN) || KeyDown(SCAN_KEYPAD_ENTER)) {
        // Sets game_mode before CreatePlayer runs, so a mode set in there would not be
        // overwritten.
        LeaveNameEntry();
        // A name of blanks only would make a player no list can show.
        if (HasNonBlank(typed_name)) CreatePlayer(typed_name);
    } else if (KeyDown(SCAN_ESCAPE)) {
        LeaveNameEntry();
    }
}

// Only stores the question and switches the mode; it returns before any answer. PromptScreen runs
// the action in a later frame, so first and second must still be valid then.
void StartPrompt(i32 return_mode, i32 /*unused*/, PromptAction action, i32 first, i32 second, i32 seconds,
                 const char* format, ...) {
    prompt_return_mode = return_mode;
    prompt_action = action;
    prompt_first = first;
    prompt_second = second;
    // With now_ms at 20000, 10 seconds give a deadline of 30000.
    prompt_deadline = now_ms + static_cast<u32>(seconds) * 1000u;
    va_list args;
    va_start(args, format);
    // The finished text is copied, so the caller's strings need not outlive this call.
    std::vsnprintf(prompt_text, sizeof prompt_text, format, args);
    va_end(args);
    game_mode = MODE_PROMPT;
    // The answer is the letter typed, whatever key the layout puts it on;
    // nothing typed before the question counts.
    ClearTypedText();
    EnableTextInput(true);
}

void PromptScreen() {
    FlipBlink(&prompt_toggle, &prompt_style);
    const TextRect text_rect = {4, 150, 316, 174};
    DrawStyledText(&text_rect, prompt_text, prompt_style);
    if (prompt_deadline) {
        // Adding 500 before the division does the rounding: 4600 ms left give 5100 / 1000 = 5, and
        // 4400 ms give 4900 / 1000 = 4.
        char seconds[16];
        // Rounded to the nearest second; the prompt ends when it passes 0.
        const i32 left = static_cast<i32>(prompt_deadline + 500 - now_ms) / 1000;
        std::snprintf(seconds, sizeof seconds, "%2ld", static_cast<long>(left));
        const TextRect count_rect = {screen_width - 32, screen_height - 25, screen_width, screen_height - 5};
        DrawStyledText(&count_rect, seconds, prompt_style);
    }
    // Does not return here, so letters typed by this frame are still read below.
    if (KeyDown(SCAN_ESCAPE) || (prompt_deadline && now_ms > prompt_deadline)) game_mode = prompt_return_mode;
    // Y wins over Escape pressed with it: the action runs.
    bool confirmed = false;
    for (char c = TakeTypedChar(); c; c = TakeTypedChar())
        if (c == 'y' || c == 'Y') confirmed = true;
    if (confirmed) {
        // The mode is set after the action, so an action cannot choose the next screen itself;
        // return_mode wins.
        if (prompt_action) prompt_action(prompt_first, prompt_second);
        game_mode = prompt_return_mode;
    }
    // One place covers every way out: Escape, the deadline and Y.
    if (game_mode != MODE_PROMPT) EnableTextInput(false);
}
