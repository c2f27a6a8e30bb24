// The screens the play owns beside gameplay: the pause menu and the
// game-over screen, and the pictures over the play field that the title,
// the menus and these screens show.
#pragma once

#include "platform/types.h"

// The button under the pointer: -1 none, 0 start, 1 quit, 2 options,
// 10 resume, 11 quit to the title; and its value in the previous frame.
extern i32 title_hover;
extern i32 title_hover_prev;
// The game-over prompt's blink.
extern i32 prompt_blink_on;
extern u32 prompt_blink_time;

void PauseMenu();       // game modes 16 and 17
void GameOverScreen();  // game mode 4

// Esc during gameplay or the quiz: the field darkens behind the pause
// menu.
void EnterPauseMenu();
// The game-over screen's pictures over the stopped play field.
void EnterGameOverScreen();

// Shows or hides the title screen's buttons and banner.
void ShowTitleSprites(i32 show);
// The banner picture over the title and the menus.
void ShowBanner(i32 show);
// The level's own title sprite, shown during play.
void ShowLevelTitle(i32 show);
// The pause menu's resume and quit-to-title buttons.
void ShowPauseButtons(i32 show);

// Lights a button while the pointer is over it: its frame is `lit` then,
// else `normal`. True when the pointer is over it.
bool HoverButton(i32 slot, i32 x, i32 y, i16 normal, i16 lit);
// The click sound when the pointer has moved onto another button.
void ClickOnHoverChange();

// Back to no button under the pointer and the prompt's first blink.
void ResetScreenState();
