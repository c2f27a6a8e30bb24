// Sound output: our own small mixer of sample buffers, played through the
// SDL audio callback when a device is open, or advanced by hand (headless
// runs on the virtual clock, tests) when none is.
//
// A buffer holds one sound's samples and plays them once or looped, at a
// volume and pan given in hundredths of a decibel, as the game's sound code
// expects. Duplicates share their samples. Buffers are handles into a fixed
// table; -1 is "no buffer" and every call accepts it.
#pragma once

#include "platform/types.h"

// The mixer's output: 16-bit stereo at this rate. Every sound is converted
// to it once, when its buffer is made.
constexpr i32 AUDIO_RATE = 22050;
constexpr i32 AUDIO_MAX_BUFFERS = 256;

// Volume and pan, in hundredths of a decibel.
constexpr i32 AUDIO_VOLUME_MAX = 0;
constexpr i32 AUDIO_VOLUME_MIN = -10000;  // silence
constexpr i32 AUDIO_PAN_LEFT = -10000;    // right side silent
constexpr i32 AUDIO_PAN_RIGHT = 10000;    // left side silent

// Status bits.
constexpr u32 AUDIO_PLAYING = 1;
constexpr u32 AUDIO_LOOPING = 4;

// The sample layout of a sound's bytes: integer PCM, 8 bits unsigned or
// 16 bits signed little-endian, one or two channels.
struct AudioFormat {
    u32 rate = 0;
    u16 channels = 0;
    u16 bits = 0;
};

// Starts the mixer. With use_device it also opens the default sound device;
// when that fails it says so in one line on stderr and the mixer runs
// without one (every sound is then silent). Gives true when a device plays.
bool StartAudio(bool use_device);
// Closes the device and releases every buffer.
void StopAudio();
bool AudioDeviceOpen();
// Holds every sound where it is (the device stops asking for samples) or
// lets them go on; the game does so while its window is in the background.
void PauseAudio(bool paused);
bool AudioPaused();

// A new buffer with the sound converted to the mixer's format; -1 when the
// format is not one we play, the sound is empty or the table is full.
i32 CreateAudioBuffer(const AudioFormat& format, const u8* bytes, u32 size);
// The same for bytes that stay where they are for the whole run (the sounds
// built into the game): a sound already in the mixer's format is played
// from them where it lies instead of being copied, so start-up neither
// copies it nor touches its memory before it is first heard.
i32 CreateLastingAudioBuffer(const AudioFormat& format, const u8* bytes, u32 size);
// A second buffer sharing the first one's samples; -1 on failure.
i32 DuplicateAudioBuffer(i32 buffer);
void ReleaseAudioBuffer(i32 buffer);

// Plays from the buffer's position; a one-shot that reaches its end stops
// and goes back to the start. False for no buffer.
bool PlayAudioBuffer(i32 buffer, bool looping);
void StopAudioBuffer(i32 buffer);
// Position in samples of the sound.
void SetAudioBufferPosition(i32 buffer, u32 position);
u32 AudioBufferPosition(i32 buffer);
// Values outside the ranges above are clamped when the sound is mixed.
void SetAudioBufferVolume(i32 buffer, i32 volume);
void SetAudioBufferPan(i32 buffer, i32 pan);
i32 AudioBufferVolume(i32 buffer);
i32 AudioBufferPan(i32 buffer);
// AUDIO_PLAYING and AUDIO_LOOPING bits; 0 for no buffer.
u32 AudioBufferStatus(i32 buffer);
// Samples in the buffer's sound, at the mixer's rate.
u32 AudioBufferLength(i32 buffer);
// The converted samples themselves (shared by duplicates).
const i16* AudioBufferSamples(i32 buffer);

// The gains the mixer applies for a volume and pan, in 1/65536.
void AudioGains(i32 volume, i32 pan, i32* left, i32* right);

// Mixes the next `frames` stereo frames into out (left, right, ...),
// moving every playing buffer on. Only for runs without a device.
void MixAudio(i16* out, u32 frames);
// Without a device: mixes `ms` milliseconds on (the virtual clock moved).
void AdvanceAudio(u32 ms);

// Keeps everything the mixer produces from now on, for WriteAudioCapture.
void StartAudioCapture();
// Forgets the kept sound and keeps no more.
void StopAudioCapture();
// Writes the kept sound as a 16-bit stereo WAV file.
bool WriteAudioCapture(const char* path, const char** error);
