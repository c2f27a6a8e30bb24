/*
 * Builds a playable sound from a named WAVE resource and hands out its buffers as voices.
 * CreateSound fills the buffer slots; after that current names the voice used last, and starting,
 * volume and the playing test all work through it. Only stopping and destroying go over the other
 * voices as well.
 */
#include "sound/sound_object.h"

#include <algorithm>
#include <iterator>

#include "platform/audio.h"
#include "sound/wave.h"

namespace {

i32 CreateWaveBuffer(const char* name) {
    AudioFormat format;
    const u8* data = nullptr;
    u32 size = 0;
    if (!FindWaveResource(name, &format, &data, &size)) return -1;
    return CreateLastingAudioBuffer(format, data, size);
}

}  // namespace

// Linear in decibels: 0 gives -4000, 50 gives -2000, 100 gives 0. Values outside 0..100 are
// clamped.
i32 VolumeFromPercent(i32 percent) { return std::clamp(percent, 0, 100) * 40 - 4000; }

SoundObject* CreateSound(const char* name, i32 buffer_count) {
    AudioFormat format;
    const u8* data = nullptr;
    u32 size = 0;
    if (!FindWaveResource(name, &format, &data, &size)) return nullptr;
    auto* sound = new SoundObject{};
    sound->buffer_count = std::clamp(buffer_count, 1, MAX_SOUND_BUFFERS);
    sound->wave_data = data;
    sound->wave_size = size;
    // Done before any buffer is made, so DestroySound can release a half-built sound.
    std::fill(std::begin(sound->buffers), std::end(sound->buffers), -1);
    // A first buffer that cannot be made leaves its slot empty: the sound
    // then stays silent.
    sound->buffers[0] = CreateWaveBuffer(name);
    for (i32 i = 1; i < sound->buffer_count; i++) {
        // When a duplicate cannot be made, the voice gets a buffer of its own from the resource.
        i32 b = DuplicateAudioBuffer(sound->buffers[0]);
        if (b < 0) b = CreateWaveBuffer(name);
        if (b < 0) {
            DestroySound(sound);
            return nullptr;
        }
        sound->buffers[i] = b;
    }
    return sound;
}

void DestroySound(SoundObject* sound) {
    if (!sound) return;
    for (i32& b : sound->buffers) {
        ReleaseAudioBuffer(b);
        b = -1;
    }
    delete sound;
}

// Looks just one voice ahead, not for an idle one: with 4 voices and voice 3 busy, (3 + 1) % 4
// picks voice 0 and cuts it off if it still sounds.
i32 NextFreeBuffer(SoundObject* sound) {
    if (!sound) return -1;
    i32 b = sound->buffers[sound->current];
    if (b < 0) return -1;
    if (AudioBufferStatus(b) & AUDIO_PLAYING) {
        if (sound->buffer_count == 1) return -1;
        sound->current = (sound->current + 1) % sound->buffer_count;
        b = sound->buffers[sound->current];
        if (AudioBufferStatus(b) & AUDIO_PLAYING) {
            StopAudioBuffer(b);
            SetAudioBufferPosition(b, 0);
        }
    }
    return b;
}

bool StartSound(SoundObject* sound, bool looping) {
    if (!sound || (looping && sound->buffer_count != 1)) return false;
    // A sound with one voice that is already playing gives -1 here, so a second start leaves a
    // running loop undisturbed.
    const i32 b = NextFreeBuffer(sound);
    if (b < 0) return false;
    // Undoes a volume that SetSoundVolume left on this buffer.
    SetAudioBufferVolume(b, AUDIO_VOLUME_MAX);
    return PlayAudioBuffer(b, looping);
}

bool StopSound(SoundObject* sound) {
    if (!sound) return false;
    for (i32 i = 0; i < sound->buffer_count; i++) {
        StopAudioBuffer(sound->buffers[i]);
        SetAudioBufferPosition(sound->buffers[i], 0);
    }
    return true;
}

void SetSoundVolume(SoundObject* sound, i32 percent) {
    if (!IsSoundPlaying(sound)) return;
    // Older voices still sounding keep the volume they have.
    SetAudioBufferVolume(sound->buffers[sound->current], VolumeFromPercent(percent));
}

bool IsSoundPlaying(const SoundObject* sound) {
    // Tests the current voice alone; an older one may still be heard when this gives false.
    return sound && (AudioBufferStatus(sound->buffers[sound->current]) & AUDIO_PLAYING) != 0;
}
