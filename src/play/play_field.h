// The play field's work for one frame.
#pragma once

#include "platform/types.h"

// The camera: world position of the play screen's top-left corner.
extern i32 screen_xpos;
extern i32 screen_ypos;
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
