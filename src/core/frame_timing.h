// The time step of a frame. Frames run as fast as the machine allows, so
// every motion is scaled by speed_factor: the number of 10 ms game ticks
// the current frame stands for.
#pragma once

#include "platform/types.h"

constexpr u32 FRAME_RING_SIZE = 64;  // intervals kept
constexpr u32 FRAMES_AVERAGED = 32;  // intervals summed for the average
constexpr u32 STARTUP_UPDATES = 50;  // updates before the measured average is trusted

extern f32 speed_factor;         // ticks per frame
extern u32 frame_ms[FRAME_RING_SIZE];
extern u32 frame_count;          // intervals written into the ring
extern u32 last_update_time;     // 0 before the first measurement
extern u32 updates_since_start;
extern u32 interval_per_32;      // ms the last 32 presented frames took; 0 until known
extern i32 present_count;        // presentations attempted since the display started
extern u32 last_present_time;    // timeGetTime of the last presentation; 0 before it

extern i32 speed_percent;        // the player's game speed, 2..3000
extern f32 speed_scale;          // speed_percent / 100

// A presentation has ended at `now` (present_count already counts it):
// every 32nd one measures interval_per_32.
void MarkPresentation(u32 now);
// A display that has just started has presented nothing yet: the count
// and the time marks start again.
void ResetPresentTiming();

// Records one interval and returns the averaged step.
f32 MeasureFrame();
// Sets speed_factor; once per play-field update.
void UpdateSpeedFactor();
