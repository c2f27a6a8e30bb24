// The menu screens (game-mode handlers), the blinking lines they share, the
// new player's name and the timed yes/no prompt.
#pragma once

#include "frontend/menu_widgets.h"
#include "platform/types.h"

void NameEntry();       // 1
void OptionsMenu();     // 5
void PlayersMenu();     // 6
void AfterGameMenu();   // 14
void PromptScreen();    // 15
void StartMenu();       // 18
void DifficultyMenu();  // 19

// "Player:   <name>", blinking blue and red every 500 ms; selects player 0
// when none is selected.
void DrawPlayerLine();
// The difficulty question, blinking opposite to the player line.
void DrawDifficultyPrompt();

constexpr i32 TYPED_NAME_SIZE = 24;
constexpr i32 PROMPT_TEXT_SIZE = 128;

// The player line's blink.
extern i32 player_line_style;  // 1 blue or 2 red
extern i32 blink_phase;        // 0 with style 1, 1 with style 2
extern u32 player_line_toggle;
// The name being typed: kept between visits of the name entry.
extern char typed_name[TYPED_NAME_SIZE];
extern u32 last_key_time;  // Backspace's repeat
extern u32 refused_note_until;  // the name screen says a letter was left out until then
// The prompt.
extern char prompt_text[PROMPT_TEXT_SIZE];
extern i32 prompt_return_mode;
extern u32 prompt_deadline;  // now_ms value; 0: no countdown
extern PromptAction prompt_action;
extern i32 prompt_first;
extern i32 prompt_second;
extern i32 prompt_style;  // 1 or 2, blinking
extern u32 prompt_toggle;

// Everything above, and the widgets' hover memory, as at start-up.
void ResetMenuState();
