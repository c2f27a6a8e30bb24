// The hero's animation sequences, and the animation sets of the salat
// scene: the hero's own and three copies in other looks.
#pragma once

#include <iterator>

#include "platform/types.h"

// Moves (durations in 14 ms ticks).
extern const i16 SEQ_STAND_RIGHT[];
extern const i16 SEQ_STAND_LEFT[];
extern const i16 SEQ_WALK_RIGHT[];
extern const i16 SEQ_WALK_LEFT[];
extern const i16 SEQ_FALL_RIGHT[];
extern const i16 SEQ_FALL_LEFT[];
extern const i16 SEQ_WINDUP_RIGHT[];
extern const i16 SEQ_WINDUP_LEFT[];
extern const i16 SEQ_LAUNCH_RIGHT[];
extern const i16 SEQ_LAUNCH_LEFT[];
extern const i16 SEQ_RISING_RIGHT[];
extern const i16 SEQ_RISING_LEFT[];
extern const i16 SEQ_FALLING_RIGHT[];
extern const i16 SEQ_FALLING_LEFT[];
extern const i16 SEQ_DYING[];

// The salat and the worshippers' moves.
extern const i16 SEQ_SALAT[];
extern const i16 SEQ_SIT[];
extern const i16 SEQ_STAND_UP[];

// Durations in the salat that routines react to.
constexpr i16 SALAT_LEVEL_DONE_CUE = 121;
constexpr i16 SALAT_LAST_CUE = 125;
constexpr i16 STOOD_UP_CUE = 51;

// An animation set: the 11 sequences a worshipper moves with.
enum AnimSetEntry : int {
    ANIM_SALAT = 0,
    ANIM_STAND_RIGHT = 1,
    ANIM_STAND_LEFT = 2,
    ANIM_WALK_RIGHT_12 = 3,
    ANIM_WALK_RIGHT_24 = 4,
    ANIM_WALK_RIGHT_36 = 5,
    ANIM_WALK_LEFT_12 = 6,
    ANIM_WALK_LEFT_24 = 7,
    ANIM_WALK_LEFT_36 = 8,
    ANIM_SIT = 9,
    ANIM_STAND_UP = 10,
    ANIM_SET_SIZE = 11,
};
constexpr int NUM_ANIM_SETS = 4;
// The frame offsets of the three other looks in the sprite bank.
constexpr i16 LOOK_FRAME_OFFSETS[] = {327, 361, 395};
static_assert(std::size(LOOK_FRAME_OFFSETS) == NUM_ANIM_SETS - 1, "one offset for every other look");

// Set 0 is the hero's own and always there; sets 1..3 are built by
// BuildAnimSets and hold null pointers until then (or when memory ran out).
extern const i16* anim_sets[NUM_ANIM_SETS][ANIM_SET_SIZE];

// Builds sets 1..3 from set 0. Returns 1 when all three could be made.
i32 BuildAnimSets();
// Releases sets 1..3.
void FreeAnimSets();
