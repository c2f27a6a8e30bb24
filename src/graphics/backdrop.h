// The level's backdrop: the camera window over it, the drift of the title
// screen, and copying the window into the back buffer every frame.
#pragma once

#include "platform/types.h"

// The camera: world position of the play screen's top-left corner.
extern i32 screen_xpos;
extern i32 screen_ypos;

extern i16 world_width;
extern i16 world_height;
extern i32 backdrop_x;
extern i32 backdrop_y;
extern i16 view_rect[4];  // left, top, right, bottom of the world on screen

// The title screen's camera: it glides sideways, bounces off the left and
// right edges and wanders up and down.
struct DriftCamera {
    f32 x;
    f32 y;
    f32 vx;
    f32 vy;
    u32 last_speed_change;
    i32 pending_x;  // start position to take on the next step, -1 for none
    i32 pending_y;
};
extern DriftCamera title_drift;
constexpr f32 kDriftSpeed = 0.4f;
constexpr u32 kDriftSpeedPeriod = 4000;  // ms between vertical speed choices

// The backdrop's window and the world's view rectangle follow the camera
// (which the play code has moved for this frame).
void UpdateBackdropScroll();
// One step of the title camera over a level of the given size; writes the
// camera position (screen_xpos, screen_ypos).
void StepDriftCamera(DriftCamera* drift, i32 level_width, i32 level_height);
f32 RandomDriftSpeed();
void RandomDriftStart();
i32 UpdateBackdrop();
