#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio.h"
#include "platform/whole_file.h"
#include "sound/sound_object.h"

namespace {

constexpr AudioFormat MONO16 = {AUDIO_RATE, 1, 16};

// A sound that holds one level all through, so a mixed frame shows the
// gains exactly.
std::vector<u8> Steady(i16 level, u32 samples) {
    std::vector<u8> bytes;
    for (u32 i = 0; i < samples; i++) {
        bytes.push_back(static_cast<u8>(level & 0xff));
        bytes.push_back(static_cast<u8>((level >> 8) & 0xff));
    }
    return bytes;
}

// A rising ramp: a sample's value tells how far into the sound it is.
std::vector<u8> Ramp(u32 samples) {
    std::vector<u8> bytes;
    for (u32 i = 0; i < samples; i++) {
        bytes.push_back(static_cast<u8>(i & 0xff));
        bytes.push_back(static_cast<u8>(i >> 8));
    }
    return bytes;
}

std::vector<i16> Mix(u32 frames) {
    std::vector<i16> out(2 * frames);
    MixAudio(out.data(), frames);
    return out;
}

// A sound object made directly from mixer buffers, as CreateSound makes
// one from a resource.
SoundObject* MakeSound(const std::vector<u8>& bytes, i32 voices) {
    auto* sound = new SoundObject{};
    sound->buffer_count = voices;
    for (i32& b : sound->buffers) b = -1;
    sound->buffers[0] = CreateAudioBuffer(MONO16, bytes.data(), static_cast<u32>(bytes.size()));
    for (i32 i = 1; i < voices; i++) sound->buffers[i] = DuplicateAudioBuffer(sound->buffers[0]);
    return sound;
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override { StartAudio(false); }
    void TearDown() override {
        StopAudioCapture();
        StopAudio();
    }
};

TEST_F(Mixer, VolumeLawFromPercent) {
    // 100 % is full level, 50 % is -20 dB, 0 % is -40 dB: quiet, not silent.
    const struct {
        i32 percent;
        i32 hundredths;
        i16 heard;
    } cases[] = {{100, 0, 16000}, {50, -2000, 1600}, {0, -4000, 160}, {150, 0, 16000}, {-5, -4000, 160}};
    const std::vector<u8> bytes = Steady(16000, 1000);
    for (const auto& c : cases) {
        SoundObject* sound = MakeSound(bytes, 1);
        ASSERT_TRUE(StartSound(sound, false));
        SetSoundVolume(sound, c.percent);
        EXPECT_EQ(AudioBufferVolume(sound->buffers[0]), c.hundredths) << c.percent;
        const std::vector<i16> out = Mix(4);
        EXPECT_NEAR(out[0], c.heard, 1) << c.percent;
        EXPECT_NEAR(out[1], c.heard, 1) << c.percent;
        DestroySound(sound);
    }
}

TEST_F(Mixer, PanLawAttenuatesTheOtherSide) {
    const struct {
        i32 pan;
        i16 left, right;
    } cases[] = {
        {AUDIO_PAN_LEFT, 16000, 0}, {0, 16000, 16000},   {AUDIO_PAN_RIGHT, 0, 16000},
        {-2000, 16000, 1600},       {4000, 160, 16000},  {-25000, 16000, 0},  // clamped when applied
    };
    const std::vector<u8> bytes = Steady(16000, 1000);
    for (const auto& c : cases) {
        const i32 b = CreateAudioBuffer(MONO16, bytes.data(), static_cast<u32>(bytes.size()));
        SetAudioBufferPan(b, c.pan);
        PlayAudioBuffer(b, false);
        const std::vector<i16> out = Mix(2);
        EXPECT_NEAR(out[0], c.left, 1) << c.pan;
        EXPECT_NEAR(out[1], c.right, 1) << c.pan;
        EXPECT_EQ(AudioBufferPan(b), c.pan) << "kept as given";
        ReleaseAudioBuffer(b);
    }
}

// A mix under three quarters of full scale comes out exactly as summed;
// one that would clip is held off full scale, keeps its sign and most of
// its level, and the gain comes back to unity slowly once it has passed.
TEST_F(Mixer, LoudPileUpsAreLimitedAndQuietMixesUntouched) {
    auto expect_summed = [](const std::vector<i16>& out, const char* when) {
        for (u32 k = 0; k < out.size() / 2; k++) {
            ASSERT_EQ(out[2 * k], 20000 + static_cast<i32>(k)) << when << ", frame " << k;
            ASSERT_EQ(out[2 * k + 1], out[2 * k]) << when << ", frame " << k;
        }
    };
    const i32 ramp = CreateAudioBuffer(MONO16, Ramp(4000).data(), 8000);
    const i32 steady = CreateAudioBuffer(MONO16, Steady(20000, 4000).data(), 8000);
    auto play_quiet = [&] {
        PlayAudioBuffer(ramp, false);
        PlayAudioBuffer(steady, false);
        return Mix(4000);
    };
    expect_summed(play_quiet(), "before the loud mix");

    // Four voices of a square wave at 30000, four times full scale summed.
    std::vector<u8> square;
    for (u32 i = 0; i < 22050; i++) {
        const std::vector<u8> one = Steady(static_cast<i16>(i / 50 % 2 ? -30000 : 30000), 1);
        square.insert(square.end(), one.begin(), one.end());
    }
    SoundObject* loud = MakeSound(square, 4);
    for (int i = 0; i < 4; i++) StartSound(loud, false);
    const std::vector<i16> out = Mix(22050);
    for (u32 k = 0; k < 22050; k++) {
        const i32 sign = k / 50 % 2 ? -1 : 1;
        ASSERT_LT(std::abs(out[2 * k]), 32767) << "frame " << k;
        ASSERT_GT(out[2 * k] * sign, 20000) << "frame " << k;
        // Past the first few milliseconds the gain alone holds the level.
        if (k > 1000) {
            ASSERT_LE(out[2 * k] * sign, 24576) << "frame " << k;
        }
    }
    DestroySound(loud);

    // Straight after, the gain is still on its way back up...
    const std::vector<i16> after = play_quiet();
    EXPECT_LT(after[0], 20000 / 2);
    EXPECT_GT(after[2 * 3999], after[0]);
    EXPECT_LT(after[2 * 3999], 23999 * 3 / 4);
    // ...and a few seconds on it is at unity again.
    AdvanceAudio(3000);
    expect_summed(play_quiet(), "seconds after the loud mix");
    ReleaseAudioBuffer(ramp);
    ReleaseAudioBuffer(steady);
}

TEST_F(Mixer, FourthStartOfAThreeVoiceEffectCutsOffTheOldest) {
    SoundObject* sound = MakeSound(Ramp(1000), 3);
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(StartSound(sound, false));
        Mix(10);
    }
    // Voices started 30, 20 and 10 samples ago.
    EXPECT_EQ(AudioBufferPosition(sound->buffers[0]), 30u);
    EXPECT_EQ(AudioBufferPosition(sound->buffers[2]), 10u);

    ASSERT_TRUE(StartSound(sound, false));
    EXPECT_EQ(sound->current, 0);
    EXPECT_EQ(AudioBufferPosition(sound->buffers[0]), 0u) << "the oldest voice starts again";
    EXPECT_EQ(AudioBufferPosition(sound->buffers[1]), 20u) << "the others play on";
    for (i32 b : {0, 1, 2}) EXPECT_TRUE(AudioBufferStatus(sound->buffers[b]) & AUDIO_PLAYING);
    DestroySound(sound);
}

TEST_F(Mixer, BusySingleVoiceIsNotRestartedAndLoopingNeedsOneVoice) {
    SoundObject* one = MakeSound(Ramp(1000), 1);
    SoundObject* two = MakeSound(Ramp(1000), 2);
    ASSERT_TRUE(StartSound(one, false));
    Mix(50);
    EXPECT_FALSE(StartSound(one, false));
    EXPECT_EQ(NextFreeBuffer(one), -1);
    EXPECT_EQ(AudioBufferPosition(one->buffers[0]), 50u);
    EXPECT_FALSE(StartSound(two, true));
    EXPECT_FALSE(IsSoundPlaying(two));
    DestroySound(one);
    DestroySound(two);
}

TEST_F(Mixer, LoopedSoundPlaysOnUntilStopped) {
    SoundObject* sound = MakeSound(Ramp(100), 1);
    ASSERT_TRUE(StartSound(sound, true));
    const std::vector<i16> out = Mix(250);
    EXPECT_TRUE(IsSoundPlaying(sound));
    // Sample 230 of the mix is sample 30 of the third time round.
    EXPECT_EQ(out[2 * 230], 30);
    StopSound(sound);
    EXPECT_FALSE(IsSoundPlaying(sound));
    EXPECT_EQ(AudioBufferPosition(sound->buffers[0]), 0u);
    EXPECT_EQ(Mix(1)[0], 0);
    DestroySound(sound);
}

TEST_F(Mixer, OneShotEndsRewoundAndVolumeOnASilentSoundChangesNothing) {
    SoundObject* sound = MakeSound(Steady(1000, 100), 1);
    ASSERT_TRUE(StartSound(sound, false));
    Mix(100);
    EXPECT_FALSE(IsSoundPlaying(sound));
    EXPECT_EQ(AudioBufferPosition(sound->buffers[0]), 0u);
    SetSoundVolume(sound, 0);
    EXPECT_EQ(AudioBufferVolume(sound->buffers[0]), 0) << "the next start is at full volume anyway";
    // Missing sounds and buffers are accepted everywhere.
    EXPECT_FALSE(StartSound(nullptr, false));
    EXPECT_FALSE(StopSound(nullptr));
    EXPECT_FALSE(IsSoundPlaying(nullptr));
    EXPECT_FALSE(PlayAudioBuffer(-1, false));
    EXPECT_EQ(AudioBufferStatus(AUDIO_MAX_BUFFERS), 0u);
    DestroySound(nullptr);
    DestroySound(sound);
}

TEST_F(Mixer, ConvertsOtherFormatsOnceAtLoad) {
    // 8-bit unsigned stereo at half the rate: channels averaged, twice the
    // samples, straight lines between them.
    const u8 bytes[] = {128, 128, 192, 192, 64, 64};
    const i32 b = CreateAudioBuffer({AUDIO_RATE / 2, 2, 8}, bytes, sizeof bytes);
    ASSERT_GE(b, 0);
    ASSERT_EQ(AudioBufferLength(b), 6u);
    const i16* s = AudioBufferSamples(b);
    EXPECT_EQ(std::vector<i16>(s, s + 6), (std::vector<i16>{0, 8192, 16384, 0, -16384, -16384}));
    // At the mixer's rate, sample for sample: 16-bit mono as it stands,
    // other layouts with their channels averaged.
    const u8 mono16[] = {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12};
    const i32 same = CreateAudioBuffer(MONO16, mono16, sizeof mono16);
    ASSERT_EQ(AudioBufferLength(same), 3u);
    s = AudioBufferSamples(same);
    EXPECT_EQ(std::vector<i16>(s, s + 3), (std::vector<i16>{-32768, 32767, 0x1234}));
    const u8 stereo8[] = {0, 255, 128, 128};
    const i32 same8 = CreateAudioBuffer({AUDIO_RATE, 2, 8}, stereo8, sizeof stereo8);
    ASSERT_EQ(AudioBufferLength(same8), 2u);
    s = AudioBufferSamples(same8);
    EXPECT_EQ(std::vector<i16>(s, s + 2), (std::vector<i16>{-128, 0}));
    // Formats we do not play, and empty sounds, make no buffer.
    EXPECT_EQ(CreateAudioBuffer({AUDIO_RATE, 1, 24}, bytes, sizeof bytes), -1);
    EXPECT_EQ(CreateAudioBuffer({AUDIO_RATE, 3, 16}, bytes, sizeof bytes), -1);
    EXPECT_EQ(CreateAudioBuffer({0, 1, 16}, bytes, sizeof bytes), -1);
    EXPECT_EQ(CreateAudioBuffer(MONO16, bytes, 1), -1);
}

// The sounds built into the game are played where they lie when they are
// in the mixer's format already; anything else is converted as usual.
TEST_F(Mixer, LastingSoundsInTheMixersFormatAreNotCopied) {
    alignas(2) static const u8 mono16[] = {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12};
    const i32 b = CreateLastingAudioBuffer(MONO16, mono16, sizeof mono16);
    ASSERT_GE(b, 0);
    EXPECT_EQ(AudioBufferLength(b), 3u);
    EXPECT_EQ(static_cast<const void*>(AudioBufferSamples(b)), static_cast<const void*>(mono16));
    const i32 shared = DuplicateAudioBuffer(b);
    EXPECT_EQ(AudioBufferSamples(shared), AudioBufferSamples(b));

    static const u8 stereo8[] = {0, 255, 128, 128};
    const i32 converted = CreateLastingAudioBuffer({AUDIO_RATE, 2, 8}, stereo8, sizeof stereo8);
    ASSERT_GE(converted, 0);
    const i16* s = AudioBufferSamples(converted);
    EXPECT_NE(static_cast<const void*>(s), static_cast<const void*>(stereo8));
    EXPECT_EQ(std::vector<i16>(s, s + 2), (std::vector<i16>{-128, 0}));
    EXPECT_EQ(CreateLastingAudioBuffer(MONO16, mono16, 1), -1);
}

TEST_F(Mixer, CaptureFollowsTheVirtualClockAndIsWrittenAsWav) {
    const std::vector<u8> bytes = Steady(1000, 2000);
    const i32 b = CreateAudioBuffer(MONO16, bytes.data(), static_cast<u32>(bytes.size()));
    StartAudioCapture();
    PlayAudioBuffer(b, false);
    // 20 ms frames are 441 samples; 30 ms ones carry half a sample on.
    AdvanceAudio(20);
    EXPECT_EQ(AudioBufferPosition(b), 441u);
    AdvanceAudio(30);
    AdvanceAudio(30);
    EXPECT_EQ(AudioBufferPosition(b), 441u + 1323u);

    const std::string path = ::testing::TempDir() + "zelbo_capture.wav";
    const char* why = nullptr;
    ASSERT_TRUE(WriteAudioCapture(path.c_str(), &why));
    std::vector<u8> file;
    ASSERT_EQ(ReadWholeFile(path.c_str(), 1u << 20, &file), FILE_READ_OK);
    ASSERT_EQ(file.size(), 44u + 4u * 1764u);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(file[22], 2) << "stereo";
    EXPECT_EQ(file[44] | (file[45] << 8), 1000);
    std::remove(path.c_str());
    ASSERT_FALSE(WriteAudioCapture("/nonexistent-folder/x.wav", &why));
    EXPECT_NE(why, nullptr);
}

}  // namespace

namespace {

TEST(AudioDevice, MissingDeviceMeansSilenceAndADriverOpensOne) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(StartAudio(true));
    EXPECT_FALSE(AudioDeviceOpen());
    // Without a device the mixer still works: the game runs on silently.
    const std::vector<u8> bytes = Steady(1000, 10);
    const i32 b = CreateAudioBuffer(MONO16, bytes.data(), static_cast<u32>(bytes.size()));
    EXPECT_TRUE(PlayAudioBuffer(b, false));
    StopAudio();

    // The tests run on SDL's dummy driver, which opens like a device and
    // mixes on its own thread.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(StartAudio(true));
    EXPECT_TRUE(AudioDeviceOpen());
    const i32 looped = CreateAudioBuffer(MONO16, bytes.data(), static_cast<u32>(bytes.size()));
    EXPECT_TRUE(PlayAudioBuffer(looped, true));
    EXPECT_TRUE(AudioBufferStatus(looped) & AUDIO_LOOPING);
    StopAudio();
    EXPECT_FALSE(AudioDeviceOpen());
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
