// The score at the top right of the play screen, and its blink after a
// theft.
#pragma once

#include "core/play_state.h"
#include "platform/types.h"

extern i32 score_split;  // debug: level_score and score shown as two numbers
extern u32 score_blink_time;  // the next blink toggle
extern i32 score_blink_on;    // the blink's phase: 1 drawn

// The score, every gameplay frame, after the sprites are drawn.
void DrawScore();
// No blink and no split.
void ResetScoreDisplay();
