// Lives, power and One Hit Death Mode.
#pragma once

#include "platform/types.h"

extern i32 power;            // the hero's energy; 0 or less = dying
extern i32 lives;            // lives left
extern i32 power_marks[12];  // the power gauge's thresholds, set at level start
extern i32 ohdm_active;      // One Hit Death Mode is in force
extern i32 infinite_lives;   // debug: dying takes no life
extern i16 restart_pending;  // the dying sequence has ended and taken a life
extern i32 invincibility_notice;  // the end of invincibility shows "Invincibility over!!"

// The life check of every frame: 0 while the hero is out of play (the
// dying sequence has ended, or F1 is held), else 1.
i32 CheckHeroAlive();

// Play goes on after a quiz that won no life: the hero comes back
// invincible for a while, and the next hit ends the game.
void StartOneHitDeathMode();

// The status row: the power gauge (after the One Hit Death Mode survival
// check) and the life heads.
void DrawPowerGauge();
void DrawLives();
