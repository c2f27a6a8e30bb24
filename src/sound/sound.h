// The sound system: the fixed table of effects loaded at start-up, the
// looping background sounds, the level's drum loop, and the spoken letter
// names and phrases loaded when needed. Everything that makes a sound goes
// through here.
#pragma once

#include "platform/types.h"

struct Sprite;
struct SoundObject;

constexpr i32 NUM_SOUNDS = 33;
constexpr i32 NUM_LETTERS = 29;
constexpr i32 NUM_PHRASES = 11;

struct SoundEntry {
    SoundObject* sound;  // nullptr when it could not be loaded
    const char* name;    // the WAVE resource's name and the lookup key
    i32 voices;          // how many times it can sound at once
};
extern SoundEntry sound_table[];  // NUM_SOUNDS of them

// The names of the sounds loaded when needed.
extern const char* const drum_loop_names[];  // by level index, NUM_LEVEL_SETUPS of them
extern const char* const letter_names[];     // NUM_LETTERS of them
extern const char* const phrase_names[];     // NUM_PHRASES of them

// Where a sprite is on the play screen, for panning: x from the screen's
// left edge and the screen's width. The play field provides it; without it
// every sound is centred.
struct ScreenPlace {
    f32 x;
    f32 width;
};
extern ScreenPlace (*sprite_screen_place)(const Sprite*);

// Loads the table. Gives true even without a sound device: the game then
// plays silently. `use_device` false (headless runs) mixes without one.
bool StartSoundSystem(bool use_device = true);
void StopSoundSystem();

// The table entry with this name (any letter case), or -1.
i32 FindSoundIndex(const char* name);
// Plays effect `index` of the table once, panned from the sprite; an index
// outside the table (such as -1) does nothing.
void PlayTableSound(const Sprite* sprite, i32 index);
// The panned start: the sound's next voice, at the volume that voice had.
void PlayPanned(SoundObject* sound, const Sprite* sprite);
void PlayPannedAtVolume(SoundObject* sound, const Sprite* sprite, i32 percent);
// The pan, in hundredths of a decibel, for a sprite: -10000 at the left
// edge of the screen, 0 in the middle, 10000 at the right edge.
i32 PanFromSprite(const Sprite* sprite);

// Menu clicks: centred, always from the beginning.
void PlayClick01();
void PlayBloopClick();
void PlayMultiClick();

// The explosion with its burning after-sound; without `start` only the
// volume of a sound still playing changes.
void SetExplosionSound(const Sprite* sprite, i32 percent, i32 start);
// The looping shield sound of the invincible hero.
void SetShieldLoop(i32 on);
// The looping fire and lava sounds at a percentage; 0 stops them.
void SetBurningLoop(i32 percent);
void SetLavaLoop(i32 percent);
// The level's drum loop at a percentage; below 1 stops it.
void SetDrumVolume(i32 percent);

// The spoken name of Arabic letter 0..28 (anything else says "Hamza"),
// and the spoken phrases by name (an unknown name says "Salaamx2"); each
// cuts off the word it replaces.
void SayLetter(const Sprite* sprite, i32 letter);
void SayPhrase(const Sprite* sprite, const char* name);

// The sounds held by the on-demand slots, for tests and checks.
SoundObject* DrumLoopSound();
SoundObject* LetterSound();
SoundObject* PhraseSound();
