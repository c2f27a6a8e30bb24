// The sound system.
#pragma once

#include "platform/types.h"

struct Sprite;

// True when sound could be set up.
bool StartSoundSystem();
void StopSoundSystem();

// Plays effect `index` of the sound table once, panned from the sprite;
// an index outside the table (such as -1) does nothing.
void PlayTableSound(Sprite* sprite, i32 index);
// The looping shield sound of the invincible hero.
void SetShieldLoop(i32 on);
