// The play field's work for one frame: drawing, the clock, the sprite
// step, the collision-map pass, timed calls, touches, the hero's control
// and the status row; and the camera that follows the hero.
#pragma once

#include "platform/types.h"

extern i16 main_loop_counter;  // play-field updates since the level (re)started

// The level is wider / taller than the screen, and the camera's limits.
extern i16 scroll_x_on;
extern i16 scroll_y_on;
extern i16 max_screen_xpos;
extern i16 max_screen_ypos;
void UpdatePlayField();
// The camera step: keeps the hero inside the margins of the play screen.
void FollowHero();
// The camera of this frame: the title screen drifts over the level, every
// other screen follows the hero.
void MoveCamera();
// The camera's limits for a level of this size, set when a level starts.
void SetCameraLimits(i32 level_width, i32 level_height);
