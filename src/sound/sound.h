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
// The table entry with this name (any letter case), or -1.
i32 FindSoundIndex(const char* name);
// The click of a button or answer coming under the pointer, not panned;
// it restarts from the beginning each time.
void PlayClick01();
// The looping shield sound of the invincible hero.
void SetShieldLoop(i32 on);
// The looping fire and lava sounds at a percentage; 0 stops them.
void SetBurningLoop(i32 percent);
void SetLavaLoop(i32 percent);
// The explosion with its burning after-sound; without `start` only the
// volume of a sound still playing changes.
void SetExplosionSound(Sprite* sprite, i32 percent, i32 start);
// The level's drum loop; below 1 stops it.
void SetDrumVolume(i32 percent);
// The spoken name of an Arabic letter; one of the Islamic phrases
// ("Takbir", "Subhan", ...), panned from the sprite.
void SayLetter(Sprite* sprite, i32 letter);
void SayPhrase(Sprite* sprite, const char* name);
