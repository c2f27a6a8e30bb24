// The hero's moves and the ground under every walking sprite.
#pragma once

#include "platform/types.h"

struct Sprite;

// Called every frame a direction is held on the ground: speeds up by 0.02
// per tick to the hero's max_x_vel and walks once turned that way.
void WalkLeft(Sprite* hero);
void WalkRight(Sprite* hero);
// Stops and stands facing the way it last moved (not while praying).
void Stand(Sprite* hero);
void StandRoutine(Sprite* hero);

// Take-off from a floor or a lift: the wind-up, then the launch.
void JumpRight(Sprite* hero);
void JumpLeft(Sprite* hero);
// Free fall from where the hero is.
void StartFall(Sprite* hero);
// The routine while in the air.
void HeroJumpRoutine(Sprite* hero);

// The routine of the dying hero.
void DyingRoutine(Sprite* hero);

// The dying phrase: the time it started (0 before), and whether it has
// been said to the end.
extern u32 dying_phrase_time;
extern i32 dying_phrase_done;
// Deaths in this run; never reset.
extern i32 death_count;
extern u32 air_boost_until;  // end of the boost pickup's stronger air steering

// True while the dying phrase is being said.
bool DyingPhraseRunning();
