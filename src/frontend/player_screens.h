// The player lists and the score tables: game-mode handlers of the front end.
#pragma once

#include "platform/types.h"

void SelectPlayerScreen();  // 8
void DeletePlayerScreen();  // 9
// The tables: left to return_mode; forward_mode 22 means no forward button.
void HiscoreScreen(i32 return_mode, i32 forward_mode);
void PersonalBestScreen(i32 return_mode, i32 forward_mode);
