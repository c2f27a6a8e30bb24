// The game-wide play state: what every part of play reads and many change.
// Zero at start.
#pragma once

#include "platform/types.h"

// Lives and power.
extern i32 power;            // the hero's energy; 0 or less = dying
extern i32 lives;            // lives left
extern i32 power_marks[12];  // the power gauge's thresholds, set at level start
extern i32 ohdm_active;      // One Hit Death Mode is in force
extern i32 infinite_lives;   // debug: dying takes no life
extern i16 restart_pending;  // the dying sequence has ended and taken a life
extern i32 invincibility_notice;  // the end of invincibility shows "Invincibility over!!"

// The score.
extern i32 score;        // points banked from completed levels
extern i32 level_score;  // points of the current attempt
// The score blinks until this time (a theft); 0 = no blinking.
extern u32 score_blink_until;

// Where the game is.
extern i32 level;    // current level index; 4 or more wraps to 0
extern i32 attempt;  // 0 on a level's first try, then 1, 2, ...

// The quiz's phase: 1 fetch the next question, 2 asking, 3 and 4 showing a
// result; 0 none. A new game clears it.
extern i32 quiz_state;

// score + level_score, held at the largest i32 rather than wrapping round
// to a negative total.
i32 TotalScore();

// Everything above back to its start value.
void ResetPlayState();
