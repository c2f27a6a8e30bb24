// The score.
#pragma once

#include "platform/types.h"

extern i32 score;        // points banked from completed levels
extern i32 level_score;  // points of the current attempt
