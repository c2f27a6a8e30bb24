// A named WAVE resource made playable: one or more buffers sharing its
// samples, so the sound can be heard that many times at once; a sound with
// one buffer can also loop. Every call accepts a missing sound (nullptr)
// and then does nothing.
#pragma once

#include "platform/types.h"

constexpr i32 MAX_SOUND_BUFFERS = 8;

struct SoundObject {
    const u8* wave_data;  // the data chunk's samples, inside the resource
    u32 wave_size;
    i32 buffer_count;  // at least 1
    i32 current;       // the buffer used last
    i32 buffers[MAX_SOUND_BUFFERS];  // platform buffers; -1 = none
};

// nullptr when the resource is missing or unreadable, or no buffer can be
// made for a voice after the first.
SoundObject* CreateSound(const char* name, i32 buffer_count);
void DestroySound(SoundObject* sound);

// The buffer for the next voice: the current one when it is idle, else the
// next in turn, cut off and rewound when busy. -1 when the sound has one
// buffer and it is busy.
i32 NextFreeBuffer(SoundObject* sound);
// Plays the next voice at full volume, looped or once. Looping needs a
// sound of exactly one buffer.
bool StartSound(SoundObject* sound, bool looping);
// Stops every voice and rewinds it.
bool StopSound(SoundObject* sound);
// Sets the sounding voice's volume, percentage 0..100 (0 is -40 dB, not
// silence); a silent sound is left alone.
void SetSoundVolume(SoundObject* sound, i32 percent);
bool IsSoundPlaying(const SoundObject* sound);

// Percentage to hundredths of a decibel.
i32 VolumeFromPercent(i32 percent);
