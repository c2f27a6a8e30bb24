// Players, hiscores, personal bests and saved games.
#pragma once

#include "platform/types.h"

void SelectPlayerScreen();  // 8
void DeletePlayerScreen();  // 9
// The tables: left to return_mode; forward_mode 22 means no forward button.
void HiscoreScreen(i32 return_mode, i32 forward_mode);
void PersonalBestScreen(i32 return_mode, i32 forward_mode);

// Keeps lives, level and score as the selected player's saved game;
// nothing when no player is selected.
void StoreSavedGame(i32 lives, i32 level, i32 score);
