#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// One sound's samples, mono at the mixer's rate, shared by the buffers
// made from it.
struct Clip {
    const i16* samples = nullptr;  // `owned`, or a sound built into the game
    u32 count = 0;
    std::vector<i16> owned;
    i32 users = 0;
};

struct Buffer {
    i32 clip = -1;  // -1: the slot is free
    u32 position = 0;
    bool playing = false;
    bool looping = false;
    i32 volume = AUDIO_VOLUME_MAX;
    i32 pan = 0;
};

Clip clips[AUDIO_MAX_BUFFERS];
Buffer buffers[AUDIO_MAX_BUFFERS];
SDL_AudioDeviceID device = 0;
bool audio_paused = false;
u32 leftover_ms_part = 0;  // AdvanceAudio's remainder, in 1/1000 samples
bool capturing = false;
std::vector<i16> capture;

// The limiter that keeps a loud pile-up of sounds off full scale: a gain
// on both channels at once, in 1/2^30, that rides down within a couple of
// milliseconds when the mix goes over LIMIT_THRESHOLD and comes back over
// a few tenths of a second, and a soft knee above the threshold for what
// the gain has not caught yet. A mix that stays under the threshold with
// the gain at unity comes out exactly as summed.
constexpr i64 LIMIT_UNITY = i64{1} << 30;
constexpr i64 LIMIT_THRESHOLD = 24576;            // 3/4 of full scale
constexpr i64 LIMIT_ROOM = 32767 - LIMIT_THRESHOLD;  // the knee's height
constexpr int LIMIT_ATTACK_SHIFT = 5;             // 32 samples, 1.5 ms
constexpr int LIMIT_RELEASE_SHIFT = 13;           // 8192 samples, 0.37 s
constexpr i64 LIMIT_LEAST_STEP = 1024;            // so the gain gets back to unity
i64 limit_gain = LIMIT_UNITY;

// The callback runs on SDL's audio thread; everything that touches the
// tables from the game holds the device lock for that moment.
struct AudioLock {
    AudioLock() {
        if (device) SDL_LockAudioDevice(device);
    }
    ~AudioLock() {
        if (device) SDL_UnlockAudioDevice(device);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

Buffer* Find(i32 buffer) {
    if (buffer < 0 || buffer >= AUDIO_MAX_BUFFERS || buffers[buffer].clip < 0) return nullptr;
    return &buffers[buffer];
}

i32 FreeBufferSlot() {
    for (i32 i = 0; i < AUDIO_MAX_BUFFERS; i++)
        if (buffers[i].clip < 0) return i;
    return -1;
}

i32 FreeClipSlot() {
    for (i32 i = 0; i < AUDIO_MAX_BUFFERS; i++)
        if (clips[i].users == 0) return i;
    return -1;
}

// One sample frame of the source, its channels averaged.
i32 SourceSample(const AudioFormat& format, const u8* bytes, u32 frame) {
    const u32 width = format.bits / 8u;
    const u8* p = bytes + static_cast<u64>(frame) * format.channels * width;
    i32 sum = 0;
    for (u32 c = 0; c < format.channels; c++, p += width)
        sum += width == 1 ? (static_cast<i32>(p[0]) - 128) * 256 : static_cast<i16>(p[0] | (p[1] << 8));
    return sum / static_cast<i32>(format.channels);
}

// Straight-line resampling to the mixer's rate.
void Convert(const AudioFormat& format, const u8* bytes, u32 frames, std::vector<i16>* out) {
    // Sounds at the mixer's rate need no resampling, only their channels
    // averaged (16-bit mono is copied as it stands).
    if (format.rate == AUDIO_RATE) {
        out->resize(frames);
        if (format.bits == 16 && format.channels == 1 && std::endian::native == std::endian::little) {
            std::memcpy(out->data(), bytes, static_cast<std::size_t>(frames) * sizeof(i16));
        } else if (format.bits == 16 && format.channels == 1) {
            for (u32 i = 0; i < frames; i++) (*out)[i] = static_cast<i16>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        } else {
            for (u32 i = 0; i < frames; i++) (*out)[i] = static_cast<i16>(SourceSample(format, bytes, i));
        }
        return;
    }
    const u64 count = std::max<u64>(1, static_cast<u64>(frames) * AUDIO_RATE / format.rate);
    out->resize(count);
    for (u64 i = 0; i < count; i++) {
        const u64 at = i * format.rate;
        const u32 index = static_cast<u32>(at / AUDIO_RATE);
        const i32 part = static_cast<i32>(at % AUDIO_RATE);
        const i32 a = SourceSample(format, bytes, index);
        const i32 b = index + 1 < frames ? SourceSample(format, bytes, index + 1) : a;
        (*out)[i] = static_cast<i16>(a + (b - a) * part / AUDIO_RATE);
    }
}

i32 Gain(i32 hundredths) {
    if (hundredths <= AUDIO_VOLUME_MIN) return 0;
    if (hundredths >= 0) return 65536;
    return static_cast<i32>(std::lround(65536.0 * std::pow(10.0, hundredths / 2000.0)));
}

// One side of the knee: under the threshold as it is, over it bent
// towards full scale without ever reaching it (the bend starts with
// slope one, so the curve has no corner).
i16 Knee(i64 v) {
    const i64 over = (v < 0 ? -v : v) - LIMIT_THRESHOLD;
    if (over <= 0) return static_cast<i16>(v);
    const i64 bent = LIMIT_THRESHOLD + LIMIT_ROOM * over / (over + LIMIT_ROOM);
    return static_cast<i16>(v < 0 ? -bent : bent);
}

// One summed stereo frame, in 1/65536 of a sample, to the output.
void LimitFrame(i64 left, i64 right, i16* out) {
    left >>= 16;
    right >>= 16;
    const i64 peak = std::max(left < 0 ? -left : left, right < 0 ? -right : right);
    const i64 wanted = peak > LIMIT_THRESHOLD ? (LIMIT_THRESHOLD << 30) / peak : LIMIT_UNITY;
    if (wanted < limit_gain)
        limit_gain = std::max(wanted, limit_gain - std::max(LIMIT_LEAST_STEP, (limit_gain - wanted) >> LIMIT_ATTACK_SHIFT));
    else if (wanted > limit_gain)
        limit_gain = std::min(wanted, limit_gain + std::max(LIMIT_LEAST_STEP, (wanted - limit_gain) >> LIMIT_RELEASE_SHIFT));
    if (limit_gain < LIMIT_UNITY) {
        left = left * limit_gain >> 30;
        right = right * limit_gain >> 30;
    }
    out[0] = Knee(left);
    out[1] = Knee(right);
}

void MixLocked(i16* out, u32 frames) {
    static i64 left[1024];
    static i64 right[1024];
    for (u32 done = 0; done < frames;) {
        const u32 n = std::min<u32>(frames - done, 1024);
        std::fill(left, left + n, 0);
        std::fill(right, right + n, 0);
        for (Buffer& b : buffers) {
            if (b.clip < 0 || !b.playing) continue;
            const i16* s = clips[b.clip].samples;
            const u32 count = clips[b.clip].count;
            i32 gain_left = 0, gain_right = 0;
            AudioGains(b.volume, b.pan, &gain_left, &gain_right);
            for (u32 i = 0; i < n; i++) {
                if (b.position >= count) {
                    if (!b.looping) {
                        b.playing = false;
                        b.position = 0;
                        break;
                    }
                    b.position = 0;
                }
                const i64 v = s[b.position++];
                left[i] += v * gain_left;
                right[i] += v * gain_right;
            }
            // A one-shot that ended exactly here is done too.
            if (!b.looping && b.position >= count) {
                b.playing = false;
                b.position = 0;
            }
        }
        for (u32 i = 0; i < n; i++) LimitFrame(left[i], right[i], out + 2 * (done + i));
        if (capturing) capture.insert(capture.end(), out + 2 * done, out + 2 * (done + n));
        done += n;
    }
}

void SDLCALL DeviceCallback(void*, Uint8* stream, int length) {
    MixLocked(reinterpret_cast<i16*>(stream), static_cast<u32>(length) / 4u);
}

void PutLe(std::vector<u8>* out, u32 value, int bytes) {
    for (int i = 0; i < bytes; i++) out->push_back(static_cast<u8>(value >> (8 * i)));
}

}  // namespace

bool StartAudio(bool use_device) {
    StopAudio();
    if (!use_device) return false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "abuzelbo: no sound device, playing silently: %s\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AUDIO_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = DeviceCallback;
    // Asking for no changes makes SDL convert to whatever the device uses.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device) {
        std::fprintf(stderr, "abuzelbo: no sound device, playing silently: %s\n", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device, audio_paused ? 1 : 0);
    return true;
}

void PauseAudio(bool paused) {
    audio_paused = paused;
    if (device) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

bool AudioPaused() { return audio_paused; }

void StopAudio() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    for (Buffer& b : buffers) b = Buffer{};
    for (Clip& c : clips) c = Clip{};
    leftover_ms_part = 0;
    limit_gain = LIMIT_UNITY;
}

bool AudioDeviceOpen() { return device != 0; }

namespace {

bool FormatKnown(const AudioFormat& format) {
    return (format.bits == 8 || format.bits == 16) && (format.channels == 1 || format.channels == 2) &&
           format.rate >= 1000 && format.rate <= 192000;
}

// A buffer of its own over a new clip; the clip takes `owned` when
// `samples` is null.
i32 NewBuffer(std::vector<i16>* owned, const i16* samples, u32 count) {
    AudioLock lock;
    const i32 slot = FreeBufferSlot();
    const i32 clip = FreeClipSlot();
    if (slot < 0 || clip < 0) return -1;
    Clip& c = clips[clip];
    c = Clip{};
    if (samples) {
        c.samples = samples;
    } else {
        c.owned = std::move(*owned);
        c.samples = c.owned.data();
    }
    c.count = count;
    c.users = 1;
    buffers[slot] = Buffer{};
    buffers[slot].clip = clip;
    return slot;
}

}  // namespace

i32 CreateAudioBuffer(const AudioFormat& format, const u8* bytes, u32 size) {
    if (!bytes || !FormatKnown(format)) return -1;
    const u32 frames = size / (format.channels * (format.bits / 8u));
    if (frames == 0) return -1;
    std::vector<i16> samples;
    Convert(format, bytes, frames, &samples);
    const u32 count = static_cast<u32>(samples.size());
    return NewBuffer(&samples, nullptr, count);
}

i32 CreateLastingAudioBuffer(const AudioFormat& format, const u8* bytes, u32 size) {
    const bool as_mixed = format.rate == AUDIO_RATE && format.bits == 16 && format.channels == 1 &&
                          std::endian::native == std::endian::little &&
                          reinterpret_cast<std::uintptr_t>(bytes) % alignof(i16) == 0;
    if (!bytes || !as_mixed) return CreateAudioBuffer(format, bytes, size);
    const u32 frames = size / 2;
    if (frames == 0) return -1;
    return NewBuffer(nullptr, reinterpret_cast<const i16*>(bytes), frames);
}

i32 DuplicateAudioBuffer(i32 buffer) {
    AudioLock lock;
    const Buffer* from = Find(buffer);
    const i32 slot = FreeBufferSlot();
    if (!from || slot < 0) return -1;
    buffers[slot] = Buffer{};
    buffers[slot].clip = from->clip;
    clips[from->clip].users++;
    return slot;
}

void ReleaseAudioBuffer(i32 buffer) {
    AudioLock lock;
    Buffer* b = Find(buffer);
    if (!b) return;
    Clip& c = clips[b->clip];
    if (--c.users == 0) c = Clip{};
    *b = Buffer{};
}

bool PlayAudioBuffer(i32 buffer, bool looping) {
    AudioLock lock;
    Buffer* b = Find(buffer);
    if (!b) return false;
    b->playing = true;
    b->looping = looping;
    return true;
}

void StopAudioBuffer(i32 buffer) {
    AudioLock lock;
    if (Buffer* b = Find(buffer)) b->playing = false;
}

void SetAudioBufferPosition(i32 buffer, u32 position) {
    AudioLock lock;
    if (Buffer* b = Find(buffer)) b->position = std::min<u32>(position, clips[b->clip].count);
}

u32 AudioBufferPosition(i32 buffer) {
    AudioLock lock;
    const Buffer* b = Find(buffer);
    return b ? b->position : 0;
}

void SetAudioBufferVolume(i32 buffer, i32 volume) {
    AudioLock lock;
    if (Buffer* b = Find(buffer)) b->volume = volume;
}

void SetAudioBufferPan(i32 buffer, i32 pan) {
    AudioLock lock;
    if (Buffer* b = Find(buffer)) b->pan = pan;
}

i32 AudioBufferVolume(i32 buffer) {
    AudioLock lock;
    const Buffer* b = Find(buffer);
    return b ? b->volume : AUDIO_VOLUME_MIN;
}

i32 AudioBufferPan(i32 buffer) {
    AudioLock lock;
    const Buffer* b = Find(buffer);
    return b ? b->pan : 0;
}

u32 AudioBufferStatus(i32 buffer) {
    AudioLock lock;
    const Buffer* b = Find(buffer);
    if (!b || !b->playing) return 0;
    return AUDIO_PLAYING | (b->looping ? AUDIO_LOOPING : 0);
}

u32 AudioBufferLength(i32 buffer) {
    AudioLock lock;
    const Buffer* b = Find(buffer);
    return b ? clips[b->clip].count : 0;
}

const i16* AudioBufferSamples(i32 buffer) {
    AudioLock lock;
    const Buffer* b = Find(buffer);
    return b ? clips[b->clip].samples : nullptr;
}

// The pan takes the other side down by its amount, as the volume takes
// both down.
void AudioGains(i32 volume, i32 pan, i32* left, i32* right) {
    volume = std::clamp(volume, AUDIO_VOLUME_MIN, AUDIO_VOLUME_MAX);
    pan = std::clamp(pan, AUDIO_PAN_LEFT, AUDIO_PAN_RIGHT);
    *left = Gain(volume - std::max(pan, 0));
    *right = Gain(volume + std::min(pan, 0));
}

void MixAudio(i16* out, u32 frames) {
    if (device) return;
    MixLocked(out, frames);
}

void AdvanceAudio(u32 ms) {
    if (device) return;
    static i16 chunk[2 * 1024];
    const u64 total = static_cast<u64>(ms) * AUDIO_RATE + leftover_ms_part;
    u64 frames = total / 1000;
    leftover_ms_part = static_cast<u32>(total % 1000);
    while (frames > 0) {
        const u32 n = static_cast<u32>(std::min<u64>(frames, 1024));
        MixLocked(chunk, n);
        frames -= n;
    }
}

void StartAudioCapture() {
    AudioLock lock;
    capturing = true;
    capture.clear();
}

void StopAudioCapture() {
    AudioLock lock;
    capturing = false;
    capture = std::vector<i16>();
}

bool WriteAudioCapture(const char* path, const char** error) {
    std::vector<u8> bytes;
    {
        AudioLock lock;
        const u32 data = static_cast<u32>(capture.size() * 2);
        bytes.reserve(44 + data);
        for (char c : {'R', 'I', 'F', 'F'}) bytes.push_back(static_cast<u8>(c));
        PutLe(&bytes, 36 + data, 4);
        for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) bytes.push_back(static_cast<u8>(c));
        PutLe(&bytes, 16, 4);
        PutLe(&bytes, 1, 2);  // integer PCM
        PutLe(&bytes, 2, 2);
        PutLe(&bytes, AUDIO_RATE, 4);
        PutLe(&bytes, AUDIO_RATE * 4, 4);
        PutLe(&bytes, 4, 2);
        PutLe(&bytes, 16, 2);
        for (char c : {'d', 'a', 't', 'a'}) bytes.push_back(static_cast<u8>(c));
        PutLe(&bytes, data, 4);
        for (i16 s : capture) PutLe(&bytes, static_cast<u16>(s), 2);
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        *error = "cannot write the sound file";
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) {
        *error = "cannot write the sound file";
        return false;
    }
    return true;
}
