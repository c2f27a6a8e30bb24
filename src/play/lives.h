// Lives, power and One Hit Death Mode.
#pragma once

#include "core/play_state.h"
#include "platform/types.h"

// The life heads blink in One Hit Death Mode: the phase and its start.
extern i32 lives_blink_on;
extern u32 lives_blink_time;

// The life check of every frame: 0 while the hero is out of play (the
// dying sequence has ended, or F1 is held), else 1.
i32 CheckHeroAlive();

// The quiz won no life back: the hero comes back at his restart point with
// three seconds of invincibility, and the next hit ends the game.
void StartOneHitDeathMode();

// The status row: the power gauge (after the One Hit Death Mode survival
// check) and the life heads.
void DrawPowerGauge();
// The gauge picture for a power value, or -1 for none (at or below the
// lowest mark).
i32 PowerGaugeFrame(i32 power);
void DrawLives();
