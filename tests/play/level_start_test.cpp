/*
 * Checks which globals are set or cleared when a level starts, restarts after a lost life, or is
 * entered from a new game. Each test first plants stale values, so that a reset which does not
 * happen shows.
 */
#include "../playfield/level_fixture.h"
#include "play/hero_control.h"
#include "play/level_start.h"
#include "play/play_field.h"
#include "playfield/ground.h"

TEST_F(LevelTest, LevelStartSetsTheHerosLimitsAndAFirstAttempt) {
    attempt = 3;
    LevelStart(LEVEL_SOUK);
    EXPECT_EQ(attempt, 0);
    EXPECT_EQ(hero_max_x, 2048 - 20);
    EXPECT_EQ(hero_max_y, 480 + 50);
    EXPECT_EQ(EnemiesLeft, 8);
}

TEST_F(LevelTest, ARestartAfterALostLifeStartsAfreshWithTheCameraAboveTheHero) {
    LevelStart(LEVEL_WAREHOUSE);
    CoinsHeld = 4;
    key_taken = 1;
    level_score = 900;
    restart_pending = 1;
    lift_records[0].active = 1;

    world_height = 600;
    attempt = 1;
    RestartLevel(LEVEL_WAREHOUSE, 1);
    EXPECT_EQ(restart_pending, 0);
    EXPECT_EQ(level_score, 0);
    EXPECT_EQ(CoinsHeld, 0);
    EXPECT_EQ(key_taken, 0);
    EXPECT_EQ(lift_records[0].active, 0);
    EXPECT_EQ(screen_ypos, 380 - 100);  // the hero's feet at 380, within 0 .. 600 - 201
    EXPECT_EQ(sprite[ZELBO]->fXPos, 170);

    world_height = 300;  // a low level keeps the camera at its lowest
    RestartLevel(LEVEL_WAREHOUSE, 2);
    // The camera cannot go below 300 - 201 = 99, so the 280 of the taller level is cut back.
    EXPECT_EQ(screen_ypos, 300 - 201);
}

TEST_F(LevelTest, StartingAGameReloadsOnlyAnotherLevel) {
    level = 1;
    setup_done = 1;
    // Level 1 is already the current one, so setup_done stays set; the later call asks for level 0
    // and clears it.
    StartGame(3, 500, 1);
    EXPECT_EQ(setup_done, 1);
    EXPECT_EQ(game_mode, MODE_PLAY);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(score, 500);
    StartGame(1, 0, 0);
    EXPECT_EQ(setup_done, 0);
    EXPECT_EQ(level, 0);
}
