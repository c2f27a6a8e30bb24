/*
 * Puts the globals in the state that a moment of play would leave, calls ApplyGameplayTransitions
 * and checks where the game goes next. Its argument is the result of the life check, while
 * restart_pending and level_complete say what has ended. The function does not load a level
 * itself: it clears setup_done, and the next RunFrame does the set-up.
 */
#include "shell/game_modes.h"

#include "shell_fixture.h"

namespace {

using GameplayTransitions = ShellTest;

// With lives left the mode stays as it is and only the attempt goes up, here from 0 to 1.
TEST_F(GameplayTransitions, LostLifeWithLivesLeftRestartsTheLevel) {
    game_mode = MODE_PLAY;
    lives = 2;
    attempt = 0;
    restart_pending = 1;
    ApplyGameplayTransitions(0);
    EXPECT_EQ(game_mode, MODE_PLAY);
    EXPECT_EQ(attempt, 1);
}

// The quiz can still win lives, so the level stays set up: setup_done keeps its 1, and the attempt
// is counted as after any lost life.
TEST_F(GameplayTransitions, LastLifeOutsideOneHitDeathModeGoesToTheQuiz) {
    game_mode = MODE_PLAY;
    lives = 0;
    setup_done = 1;
    restart_pending = 1;
    ApplyGameplayTransitions(0);
    EXPECT_EQ(game_mode, MODE_QUIZ_START);
    EXPECT_EQ(attempt, 1);
    EXPECT_EQ(setup_done, 1);
}

// Here ohdm_active bars the way to the quiz. It is cleared on the way out so that the mode does
// not carry over, and setup_done drops to 0.
TEST_F(GameplayTransitions, LastLifeInOneHitDeathModeEndsTheGame) {
    game_mode = MODE_PLAY;
    lives = 0;
    ohdm_active = 1;
    setup_done = 1;
    restart_pending = 1;
    ApplyGameplayTransitions(0);
    EXPECT_EQ(game_mode, MODE_GAME_OVER);
    EXPECT_EQ(ohdm_active, 0);
    EXPECT_EQ(setup_done, 0);
}

// A 0 from the life check is not enough to end a life: restart_pending must be set too. Even so,
// the call releases both pause flags.
TEST_F(GameplayTransitions, NothingHappensWithoutAnEndedLife) {
    // The life check also gives 0 while F1 is held.
    game_mode = MODE_PLAY;
    lives = 0;
    paused = paused_in_quiz = 1;
    ApplyGameplayTransitions(0);
    EXPECT_EQ(game_mode, MODE_PLAY);
    EXPECT_EQ(attempt, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(paused_in_quiz, 0);
}

// The level's 250 points are added to the 1000 banked before. The attempt starts again at 0, and
// level_complete is cleared so that the next call does not move on a second time.
TEST_F(GameplayTransitions, CompletedLevelBanksTheScoreAndMovesOn) {
    game_mode = MODE_PLAY;
    level = 1;
    attempt = 2;
    score = 1000;
    level_score = 250;
    setup_done = 1;
    level_complete = 1;
    ApplyGameplayTransitions(1);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(score, 1250);
    EXPECT_EQ(attempt, 0);
    EXPECT_EQ(setup_done, 0);
    EXPECT_EQ(level_complete, 0);
    EXPECT_EQ(game_mode, MODE_PLAY);
}

// The flag is kept, not dropped, so a later call with a living hero can still complete the level.
TEST_F(GameplayTransitions, LevelCompletedWhileDyingWaits) {
    game_mode = MODE_PLAY;
    level = 1;
    level_complete = 1;
    ApplyGameplayTransitions(0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(level_complete, 1);
}

TEST_F(GameplayTransitions, LevelAfterTheLastWrapsToTheFirstAtTheNextSetUp) {
    SetDataDir(ZELBO_TEST_DATA_DIR);  // a set-up without its pictures stops the game
    game_mode = MODE_PLAY;
    level = 3;
    setup_done = 1;
    level_complete = 1;
    app_active = 1;
    ApplyGameplayTransitions(1);
    // Levels run from 0 to 3, so 4 means "past the last" until a set-up turns it into 0.
    EXPECT_EQ(level, 4);
    EXPECT_EQ(setup_done, 0);
    RunFrame();
    EXPECT_EQ(level, 0);
    EXPECT_EQ(setup_done, 1);
}

TEST_F(GameplayTransitions, GameOverScreensKeepTheLastLevel) {
    SetDataDir(ZELBO_TEST_DATA_DIR);
    // In these four modes a frame does no set-up, so the level stays at 4 and is not wrapped while
    // they are shown.
    for (i32 mode : {MODE_GAME_OVER, MODE_HISCORES_AFTER_GAME, MODE_PERSONAL_BEST_AFTER_GAME, MODE_AFTER_GAME_MENU}) {
        game_mode = mode;
        setup_done = 0;
        level = 4;
        RunFrame();
        EXPECT_EQ(setup_done, 0) << GameModeName(mode);
        EXPECT_EQ(level, 4) << GameModeName(mode);
    }
    // Uses the 4 and the cleared setup_done left by the loop: the first mode that does set up also
    // wraps the level.
    game_mode = MODE_OPTIONS_MENU;
    RunFrame();
    EXPECT_EQ(setup_done, 1);
    EXPECT_EQ(level, 0);
}

}  // namespace
