// How many levels there are. They are played in order 0 .. NUM_LEVELS - 1;
// the final scene comes after the last and is set up as one more level.
// Every table by level has NUM_LEVEL_SETUPS rows, and a level index beyond
// them wraps to 0.
#pragma once

#include "platform/types.h"

constexpr i32 NUM_LEVELS = 3;
constexpr i32 LEVEL_FINAL_SCENE = NUM_LEVELS;
constexpr i32 NUM_LEVEL_SETUPS = NUM_LEVELS + 1;
