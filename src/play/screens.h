// The screens the play owns beside gameplay: title, pause, game over.
#pragma once

#include "platform/types.h"

void TitleScreen();     // game mode 0
void PauseMenu();       // game modes 16 and 17
void GameOverScreen();  // game mode 4

// The game-over set-up and the recording of the final score.
void EnterGameOver();
// Shows or hides the title screen's buttons and banner.
void ShowTitleSprites(i32 show);
// The banner picture over the title and the menus.
void ShowBanner(i32 show);
// The level's own title sprite, shown during play.
void ShowLevelTitle(i32 show);
