// Lives, power and One Hit Death Mode.
#pragma once

#include "core/play_state.h"
#include "platform/types.h"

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
