// Whether a game is paused, and where the pause was taken.
#pragma once

#include "platform/types.h"

extern i32 paused;          // a game was paused
extern i32 paused_in_quiz;  // ... and the pause was taken in the quiz
