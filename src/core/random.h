// The game's pseudo-random generator. Every random choice of the game goes
// through it, so a seeded run repeats exactly.
#pragma once

#include "platform/types.h"

// 0 .. 32767.
i32 RandomNext();
void RandomSeed(u32 seed);
// 0 .. n-1; 0 for n of 0 or below.
i16 RandomBelow(i32 n);
