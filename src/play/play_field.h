// The play field's work for one frame.
#pragma once

#include "platform/types.h"

// The camera: world position of the play screen's top-left corner.
extern i32 screen_xpos;
extern i32 screen_ypos;
// The camera may move on that axis, up to the greatest position.
extern i16 scroll_x_on;
extern i16 scroll_y_on;
extern i16 max_screen_xpos;
extern i16 max_screen_ypos;
// The hero's position, copied once per update after the sprite step.
extern f32 hero_x;
extern f32 hero_y;
// Play-field updates since the level (re)started.
extern i16 main_loop_counter;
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

void UpdatePlayField();
// Every timed call becomes inactive.
void ClearTimedCalls();
