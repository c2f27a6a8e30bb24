// The score.
#pragma once

#include "platform/types.h"

extern i32 score;        // points banked from completed levels
extern i32 level_score;  // points of the current attempt
// The score blinks until this time (a theft); 0 = no blinking.
extern u32 score_blink_until;

// The score at the top right of the play screen, every gameplay frame.
void DrawScore();
