// Starting the game, a level and a restart after a lost life.
#pragma once

#include "core/play_state.h"
#include "platform/types.h"

// Once at start-up: sine table, speed factor, sprite slots, the hero.
void InitGame();
// A new game with these lives and score on this level.
void StartGame(i32 lives, i32 score, i32 level);
// Back from a menu to play; with `fade` the palette brightens again.
void ResumePlay(i32 fade);
// Sets up `level` without loading its pictures (the menus use it).
void StartCurrentLevel();
// First set-up of a level.
void LevelStart(i32 level);
// Resets the per-attempt state; attempt > 0 also restarts the level.
void RestartLevel(i32 level, i32 attempt);
