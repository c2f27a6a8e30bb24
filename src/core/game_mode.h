// The screen the game is in: one number every subsystem reads, and its
// names for dumps and messages.
#pragma once

#include "platform/types.h"

enum : i32 {
    MODE_TITLE = 0,
    MODE_NEW_PLAYER = 1,
    MODE_PLAY = 2,
    MODE_GAME_OVER = 4,
    MODE_OPTIONS_MENU = 5,
    MODE_PLAYERS_MENU = 6,
    MODE_SELECT_PLAYER = 8,
    MODE_DELETE_PLAYER = 9,
    MODE_HISCORES = 10,
    MODE_PERSONAL_BEST = 11,
    MODE_HISCORES_AFTER_GAME = 12,
    MODE_PERSONAL_BEST_AFTER_GAME = 13,
    MODE_AFTER_GAME_MENU = 14,
    MODE_PROMPT = 15,
    MODE_PAUSED = 16,
    MODE_PAUSED_QUIZ = 17,
    MODE_START_MENU = 18,
    MODE_DIFFICULTY_MENU = 19,
    MODE_QUIZ_START = 20,
    MODE_QUIZ = 21,
    MODE_COUNT = 22,
};

// The forward mode of a table screen that has no forward button: below
// every mode, so adding a mode can never collide with it.
constexpr i32 NO_FORWARD_BUTTON = -1;

extern i32 game_mode;

// The name of a mode ("MODE_PLAY"), or "?" for a value no screen has.
const char* GameModeName(i32 mode);
