#include "shell/game_modes.h"

#include <iterator>

#include "core/state.h"
#include "frontend/menus.h"
#include "frontend/player_screens.h"
#include "frontend/players.h"
#include "frontend/title_screen.h"
#include "play/level_start.h"
#include "play/lives.h"
#include "play/pause_flags.h"
#include "play/score.h"
#include "play/screens.h"
#include "playfield/salat.h"
#include "quiz/quiz.h"

namespace {

// The table screens are reached from the options menu and after a game;
// each remembers where it leads back to.
void HiscoresFromOptions() { HiscoreScreen(MODE_OPTIONS_MENU, NO_FORWARD_BUTTON); }
void PersonalBestFromOptions() { PersonalBestScreen(MODE_OPTIONS_MENU, NO_FORWARD_BUTTON); }
void HiscoresAfterGame() { HiscoreScreen(MODE_AFTER_GAME_MENU, MODE_TITLE); }
void PersonalBestAfterGame() { PersonalBestScreen(MODE_AFTER_GAME_MENU, MODE_TITLE); }

using ModeHandler = void (*)();

constexpr ModeHandler kModeHandlers[] = {
    TitleScreen,              // 0 MODE_TITLE
    NameEntry,                // 1 MODE_NEW_PLAYER
    nullptr,                  // 2 MODE_PLAY: the play field update is the game
    nullptr,                  // 3 never used
    GameOverScreen,           // 4 MODE_GAME_OVER
    OptionsMenu,              // 5 MODE_OPTIONS_MENU
    PlayersMenu,              // 6 MODE_PLAYERS_MENU
    nullptr,                  // 7 never used
    SelectPlayerScreen,       // 8 MODE_SELECT_PLAYER
    DeletePlayerScreen,       // 9 MODE_DELETE_PLAYER
    HiscoresFromOptions,      // 10 MODE_HISCORES
    PersonalBestFromOptions,  // 11 MODE_PERSONAL_BEST
    HiscoresAfterGame,        // 12 MODE_HISCORES_AFTER_GAME
    PersonalBestAfterGame,    // 13 MODE_PERSONAL_BEST_AFTER_GAME
    AfterGameMenu,            // 14 MODE_AFTER_GAME_MENU
    PromptScreen,             // 15 MODE_PROMPT
    PauseMenu,                // 16 MODE_PAUSED
    PauseMenu,                // 17 MODE_PAUSED_QUIZ
    StartMenu,                // 18 MODE_START_MENU
    DifficultyMenu,           // 19 MODE_DIFFICULTY_MENU
    StartQuiz,                // 20 MODE_QUIZ_START
    RunQuiz,                  // 21 MODE_QUIZ
};
static_assert(std::size(kModeHandlers) == MODE_COUNT, "one entry for every mode");

// The dying sequence has ended and taken a life.
void AfterLifeLost() {
    attempt += 1;
    if (lives >= 1) {
        RestartLevel(level, attempt);
    } else if (!ohdm_active) {
        // The quiz may win a life back.
        game_mode = MODE_QUIZ_START;
    } else {
        // The last life went in One Hit Death Mode: the game is over.
        EnterGameOver();
        ohdm_active = 0;
        setup_done = 0;
        game_mode = MODE_GAME_OVER;
    }
}

void AfterLevelCompleted() {
    level_complete = 0;
    attempt = 0;
    setup_done = 0;  // the next frame prepares the next level
    score = TotalScore();
    level += 1;      // PrepareLevel wraps it to 0 after the final scene
    StoreSavedGame(lives, level, score);
}

}  // namespace

void ApplyGameplayTransitions(i32 hero_alive) {
    paused = 0;
    paused_in_quiz = 0;
    if (hero_alive == 0 && restart_pending) AfterLifeLost();
    if (hero_alive == 1 && level_complete) AfterLevelCompleted();
}

void RunGameModeHandler() {
    if (game_mode < 0 || game_mode >= MODE_COUNT) return;
    if (const ModeHandler handler = kModeHandlers[game_mode]) handler();
}
