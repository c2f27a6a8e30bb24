#include "frontend/title_screen.h"

#include "core/game_mode.h"
#include "core/messages.h"
#include "core/state.h"
#include "frontend/players.h"
#include "input/pointer.h"
#include "play/pause_flags.h"
#include "play/score.h"
#include "play/screens.h"
#include "playfield/sprite.h"
#include "playfield/title_pictures.h"

namespace {

constexpr u32 CLICK_BLOCK_MS = 1000;

constexpr i32 HOVER_NONE = -1;
constexpr i32 HOVER_START = 0;
constexpr i32 HOVER_QUIT = 1;
constexpr i32 HOVER_OPTIONS = 2;

// The selected player's saved game, or a game left from the pause menu
// during play, can be taken up again from the start menu.
bool CanContinueGame() {
    const PlayerRecord* player = CurrentPlayer();
    return (player && player->saved_level > 0) || (paused && !paused_in_quiz);
}

}  // namespace

void TitleScreen() {
    i32 x = 0, y = 0;
    if (!GetPointerPos(&x, &y)) return;
    title_hover = HOVER_NONE;
    ShowLevelTitle(0);

    const Sprite* start_button = PlacedSprite(title_start_slot);
    if (start_button && !start_button->is_active) ShowTitleSprites(1);

    bool start = false;
    if (HoverButton(title_start_slot, x, y, FRAME_START, FRAME_START_LIT)) {
        title_hover = HOVER_START;
        if (mouse_click) {
            ConsumeClick(CLICK_BLOCK_MS);
            start = true;
        }
    }
    if (HoverButton(title_quit_slot, x, y, FRAME_QUIT, FRAME_QUIT_LIT)) {
        title_hover = HOVER_QUIT;
        if (mouse_click) {
            // Leaving from the title needs no question.
            quit_without_asking = 1;
            RequestQuit(nullptr);
        }
    }
    if (HoverButton(title_options_slot, x, y, FRAME_OPTIONS, FRAME_OPTIONS_LIT)) {
        if (mouse_click) {
            ConsumeClick(CLICK_BLOCK_MS);
            game_mode = MODE_OPTIONS_MENU;
            ShowTitleSprites(0);
        }
        title_hover = HOVER_OPTIONS;
    }
    ClickOnHoverChange();

    if (!start) return;
    title_hover = title_hover_prev = HOVER_NONE;
    ShowTitleSprites(0);
    if (CanContinueGame()) {
        game_mode = MODE_START_MENU;
    } else {
        ConsumeClick(CLICK_BLOCK_MS);
        game_mode = MODE_DIFFICULTY_MENU;
    }
}

void EnterGameOver() {
    EnterGameOverScreen();
    // The score is kept even when the screen's pictures found no room.
    const i32 total = TotalScore();
    RecordPersonalBest(current_player, total);
    RecordHiscore(current_player, total);
    SortHiscores();
}
