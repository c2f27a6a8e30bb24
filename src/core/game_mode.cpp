/*
 * Keeps the number of the current screen, which starts at the title, and finds a mode's name in a
 * table indexed by that number.
 */
#include "core/game_mode.h"

#include <iterator>

i32 game_mode = MODE_TITLE;

namespace {

// Rows stand in the order of the enum's values; the unused numbers 3 and 7 need their "?" rows, or
// each later name would shift.
constexpr const char* kModeNames[] = {
    "MODE_TITLE",         "MODE_NEW_PLAYER",    "MODE_PLAY",
    "?",                  "MODE_GAME_OVER",     "MODE_OPTIONS_MENU",
    "MODE_PLAYERS_MENU",  "?",                  "MODE_SELECT_PLAYER",
    "MODE_DELETE_PLAYER", "MODE_HISCORES",      "MODE_PERSONAL_BEST",
    "MODE_HISCORES_AFTER_GAME", "MODE_PERSONAL_BEST_AFTER_GAME", "MODE_AFTER_GAME_MENU",
    "MODE_PROMPT",        "MODE_PAUSED",        "MODE_PAUSED_QUIZ",
    "MODE_START_MENU",    "MODE_DIFFICULTY_MENU", "MODE_QUIZ_START",
    "MODE_QUIZ",
};
// Catches a missing or extra row, but not two rows swapped.
static_assert(std::size(kModeNames) == MODE_COUNT, "one name for every mode");

}  // namespace

const char* GameModeName(i32 mode) { return mode >= 0 && mode < MODE_COUNT ? kModeNames[mode] : "?"; }
