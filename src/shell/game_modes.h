// The moves between screens that the frame function makes itself during
// play, and the table of each screen's handler.
#pragma once

#include "core/game_mode.h"
#include "platform/types.h"

// The end-of-life and end-of-level moves, made during play once the life
// check has given `hero_alive` (0 or 1).
void ApplyGameplayTransitions(i32 hero_alive);

// Runs the handler of the current mode; modes 2, 3 and 7 have none.
void RunGameModeHandler();
