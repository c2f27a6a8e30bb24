// The play field's work for one frame: drawing, the clock, the sprite
// step, the collision-map pass, timed calls, touches, the hero's control
// and the status row; and the camera that follows the hero.
#pragma once

#include "platform/types.h"

extern i16 main_loop_counter;  // play-field updates since the level (re)started

// The camera: world position of the play screen's top-left corner.
extern i32 screen_xpos;
extern i32 screen_ypos;
// The level is wider / taller than the screen, and the camera's limits.
extern i16 scroll_x_on;
extern i16 scroll_y_on;
extern i16 max_screen_xpos;
extern i16 max_screen_ypos;
// The hero's position after this frame's step, for routines that watch him.
extern f32 hero_x;
extern f32 hero_y;
// Planes 13 to 4 are drawn (the final scene).
extern i32 far_planes_on;

// The colour of the invincibility outline, moving between low and high.
struct OutlineColourCycle {
    u8 low;
    u8 current;
    u8 high;
    i32 period;
    i32 counter;
    i32 step;
};
extern OutlineColourCycle outline_cycle;

// A call made when its time comes, once or every period.
struct TimedCall;
using TimedFunction = void (*)(TimedCall* call);
struct TimedCall {
    u32 due;
    u32 flags;  // TIMED_REPEAT
    u32 argument;
    u32 period;
    TimedFunction function;
    i32 active;
};
constexpr int NUM_TIMED_CALLS = 8;
constexpr u32 TIMED_REPEAT = 1;
extern TimedCall timed_calls[NUM_TIMED_CALLS];

// Returns the record's index, or -1 when all are in use.
i32 AddTimedCall(u32 period, u32 flags, u32 argument, TimedFunction function);
void RunTimedCalls();
void ClearTimedCalls();

void UpdatePlayField();
// The camera step: keeps the hero inside the margins of the play screen.
void FollowHero();
// The camera's limits for a level of this size, set when a level starts.
void SetCameraLimits(i32 level_width, i32 level_height);

// Step 16 of the update: one move of the outline colour.
void StepOutlineColour();
