// The hero under the player's keys: walking, jumping, steering in the air,
// the speed burst and throwing stones; the debug look mode; loading the
// hero's sprite bank.
#pragma once

#include "platform/types.h"

// Movement keys acted on in a frame (hero_keys).
constexpr i16 HERO_KEY_LEFT = 4;
constexpr i16 HERO_KEY_RIGHT = 8;
constexpr i16 HERO_KEY_JUMP = 32;

constexpr i16 BURST_START = 350;  // the burst's counter when bought
constexpr i32 BURST_COST = 960;
constexpr i32 BURST_MIN_POWER = 2000;  // a burst needs more power than this

extern f32 run_speed;         // base top speed
extern i16 burst;             // speed burst left; counts down one per tick
extern i16 hero_keys;         // the movement keys acted on this frame
extern u32 last_jump_time;    // now_ms of the last take-off
extern i32 look_mode;         // debug: free movement instead of the control
extern f32 hero_max_x;        // level bounds of the hero, set at level start
extern f32 hero_max_y;

void ControlHero();
void LookMode();
// Loads the sprite bank and builds the worshippers' animation sets.
// Returns the number of frames loaded. A missing or damaged sheet or offset
// file, or one with fewer frames than the game needs, stops the game with
// a message naming the file (StopWithError) and returns 0.
i32 LoadHero();
