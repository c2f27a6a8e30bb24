// The title screen over the darkened live level, and the end of a game.
#pragma once

#include "platform/types.h"

void TitleScreen();  // game mode 0

// On the way into the game-over screen: its pictures, and the game's total
// recorded as the selected player's personal best and in the hiscores.
void EnterGameOver();
