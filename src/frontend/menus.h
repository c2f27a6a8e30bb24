// The menu screens (game-mode handlers).
#pragma once

void NameEntry();       // 1
void OptionsMenu();     // 5
void PlayersMenu();     // 6
void AfterGameMenu();   // 14
void PromptScreen();    // 15
void StartMenu();       // 18
void DifficultyMenu();  // 19
