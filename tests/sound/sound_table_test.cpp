/*
 * Drives the sound system through its public calls and then reads the voices' status, volume, pan
 * and position to see what each call did. The fixture starts the system before a test and stops it
 * afterwards, and puts its own camera in sprite_screen_place so that pans follow from plain screen
 * positions. Time passes only where a test calls Mix, so exact positions can be expected. The
 * named sounds stay in sound_table, while the drum loop, letter and phrase are reached through
 * their own accessors and known by their sample data.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/level_count.h"
#include "core/play_state.h"
#include "platform/audio.h"
#include "playfield/sprite.h"
#include "sound/sound.h"
#include "sound/sound_object.h"
#include "sound/wave.h"

namespace {

constexpr f32 kScreenWidth = 320;

// The test's camera: sprites' x is already on the screen.
ScreenPlace PlaceOnScreen(const Sprite* s) { return {s->fXPos, kScreenWidth}; }

// The camera hook and the level are globals that outlive a test, so TearDown puts the hook back
// and sets the level to 0.
class SoundTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the ASSERT below: when that fails, the test body is skipped but TearDown
        // still runs, and must have the real hook to put back.
        saved_place = sprite_screen_place;
        sprite_screen_place = PlaceOnScreen;
        ASSERT_TRUE(StartSoundSystem(false));
    }
    void TearDown() override {
        StopSoundSystem();
        sprite_screen_place = saved_place;
        level = 0;
    }
    static void Mix(u32 frames) {
        // Two samples a frame, so one call may mix at most 4096 frames. The output is thrown away;
        // the mixing is wanted for moving the voices forward.
        static i16 out[2 * 4096];
        MixAudio(out, frames);
    }
    // The name must be in the table: FindSoundIndex gives -1 for others, and that is used as an
    // index here unchecked.
    static SoundObject* Named(const char* name) { return sound_table[FindSoundIndex(name)].sound; }
    // Ask again after each start, since a start may move on to another voice; a buffer kept from
    // before could be the wrong one.
    static i32 Current(const SoundObject* s) { return s->buffers[s->current]; }
    // The resource a sound was made from, by its sample data.
    static bool MadeFrom(const SoundObject* s, const char* name) {
        AudioFormat format;
        const u8* data = nullptr;
        u32 size = 0;
        // Compares addresses, not bytes: a sound points at its resource's samples, so equal
        // pointers mean the same resource. No sound at all counts as not made from it.
        return s && FindWaveResource(name, &format, &data, &size) && s->wave_data == data;
    }
    ScreenPlace (*saved_place)(const Sprite*) = nullptr;
};

TEST_F(SoundTable, EveryNamedSoundLoads) {
    // These were made by StartSoundSystem in SetUp; the names in the three lists further down are
    // made here one by one, and destroyed again.
    for (i32 n = 0; n < NUM_SOUNDS; n++) {
        const SoundEntry& e = sound_table[n];
        ASSERT_NE(e.sound, nullptr) << e.name;
        EXPECT_EQ(e.sound->buffer_count, e.voices) << e.name;
        for (i32 i = 0; i < e.voices; i++) EXPECT_GT(AudioBufferLength(e.sound->buffers[i]), 0u) << e.name;
    }
    for (const auto* names : {drum_loop_names, letter_names, phrase_names}) {
        // The lists are plain pointers in this loop and carry no length, so the count is picked by
        // which list it is. A fourth list would need its own case, or it would be read with
        // NUM_PHRASES.
        const i32 count = names == drum_loop_names ? NUM_LEVEL_SETUPS : names == letter_names ? NUM_LETTERS : NUM_PHRASES;
        for (i32 i = 0; i < count; i++) {
            SoundObject* s = CreateSound(names[i], 1);
            EXPECT_NE(s, nullptr) << names[i];
            DestroySound(s);
        }
    }
    EXPECT_EQ(CreateSound("NoSuchSound", 1), nullptr);
}

TEST_F(SoundTable, NamesFoundWhateverTheirCase) {
    const struct {
        const char* name;
        i32 index;
    } cases[] = {{"COINCOLLECT01", 8}, {"WhistleDown", -1}, {"e_bang", 5}, {"XYL02", 18},
                 {"bounce", 7},        {"BFire", 0},        {"PingClick", 32}, {nullptr, -1}};
    // The expected numbers are places in sound_table, so a sound put in before the last of them
    // shifts these cases. A name that is not there and a null name both give -1.
    for (const auto& c : cases) EXPECT_EQ(FindSoundIndex(c.name), c.index) << (c.name ? c.name : "null");
}

// The pan is the distance from the middle over half the width, times 10000: x = 80 gives (80 -
// 160) / 160 * 10000 = -5000. Off the screen it goes on growing, so -160 gives -20000. The
// fraction is cut towards zero: 100.5 gives -3718.75, so -3718.
TEST_F(SoundTable, PanFollowsTheSpriteAcrossTheScreen) {
    const struct {
        f32 x;
        i32 pan;
    } cases[] = {{0, -10000}, {80, -5000}, {160, 0}, {320, 10000}, {-160, -20000}, {100.5f, -3718}};
    Sprite s{};
    for (const auto& c : cases) {
        s.fXPos = c.x;
        EXPECT_EQ(PanFromSprite(&s), c.pan) << c.x;
    }
    // A panned start uses the next voice and leaves its volume as it was.
    s.fXPos = 80;
    SoundObject* hit = Named("Hit01");
    PlayTableSound(&s, FindSoundIndex("Hit01"));
    EXPECT_EQ(AudioBufferPan(Current(hit)), -5000);
    EXPECT_TRUE(IsSoundPlaying(hit));
    // One below and one past the table: there is nothing to expect but that the calls return.
    for (i32 bad : {-1, NUM_SOUNDS}) PlayTableSound(&s, bad);
    // TearDown puts the saved hook back, so the null does not reach the next test.
    sprite_screen_place = nullptr;
    EXPECT_EQ(PanFromSprite(&s), 0) << "no play field: centred";
}

TEST_F(SoundTable, ClickRestartsFromTheBeginning) {
    PlayClick01();
    SoundObject* click = Named("Click01");
    // Moves the voice off 0; otherwise the position of 0 after the second click would prove
    // nothing.
    Mix(200);
    ASSERT_TRUE(IsSoundPlaying(click));
    PlayClick01();
    EXPECT_EQ(AudioBufferPosition(Current(click)), 0u);
    EXPECT_TRUE(IsSoundPlaying(click));
    EXPECT_EQ(AudioBufferPan(Current(click)), 0);
}

TEST_F(SoundTable, BurningLoopStartsOnceAndSetsItsVolumeOnce) {
    SoundObject* burning = Named("Burning");
    SetBurningLoop(30);
    ASSERT_TRUE(IsSoundPlaying(burning));
    EXPECT_EQ(AudioBufferVolume(Current(burning)), VolumeFromPercent(30));
    // Position 500 after the second call shows that the loop ran on. A restart would have put it
    // back to 0.
    Mix(500);
    // Someone else's change shows whether the next call sets it again.
    SetAudioBufferVolume(Current(burning), -123);
    SetBurningLoop(30);
    EXPECT_EQ(AudioBufferPosition(Current(burning)), 500u);
    EXPECT_EQ(AudioBufferVolume(Current(burning)), -123);
    SetBurningLoop(60);
    EXPECT_EQ(AudioBufferVolume(Current(burning)), VolumeFromPercent(60));
    SetBurningLoop(0);
    EXPECT_FALSE(IsSoundPlaying(burning));
}

// The burning gets a quarter of the explosion's volume in whole numbers: 80 gives 20, 40 gives 10.
TEST_F(SoundTable, ExplosionBringsItsBurningAfterSound) {
    Sprite s{};
    s.fXPos = 160;
    SoundObject* explosion = Named("Explosion");
    SoundObject* burning = Named("Burning");
    SetExplosionSound(&s, 80, 1);
    EXPECT_TRUE(IsSoundPlaying(explosion));
    EXPECT_EQ(AudioBufferVolume(Current(explosion)), VolumeFromPercent(80));
    EXPECT_EQ(AudioBufferVolume(Current(burning)), VolumeFromPercent(20));
    SetExplosionSound(&s, 40, 0);
    EXPECT_EQ(AudioBufferVolume(Current(explosion)), VolumeFromPercent(40));
    EXPECT_EQ(AudioBufferVolume(Current(burning)), VolumeFromPercent(10));
    // A quiet one: 3 / 4 is 0, which stops the burning.
    SetExplosionSound(&s, 3, 1);
    EXPECT_FALSE(IsSoundPlaying(burning));
    EXPECT_TRUE(IsSoundPlaying(explosion));
}

TEST_F(SoundTable, ShieldLoopsAtHalfVolume) {
    SoundObject* shield = Named("Shield");
    SetShieldLoop(1);
    // Compared whole, so a voice that plays without looping fails too.
    EXPECT_EQ(AudioBufferStatus(Current(shield)), AUDIO_PLAYING | AUDIO_LOOPING);
    EXPECT_EQ(AudioBufferVolume(Current(shield)), VolumeFromPercent(50));
    Mix(100);
    SetShieldLoop(1);
    EXPECT_EQ(AudioBufferPosition(Current(shield)), 100u) << "already playing: not restarted";
    SetShieldLoop(0);
    EXPECT_FALSE(IsSoundPlaying(shield));
}

TEST_F(SoundTable, DrumLoopOfTheLevel) {
    level = 2;
    SetDrumVolume(70);
    // The number in the name is not the level: level 2 has dloop03 and level 3 has dloop02.
    // MadeFrom is false for a null sound, so the ASSERT also guards the uses of DrumLoopSound
    // below.
    ASSERT_TRUE(MadeFrom(DrumLoopSound(), "dloop03"));
    EXPECT_EQ(AudioBufferStatus(Current(DrumLoopSound())), AUDIO_PLAYING | AUDIO_LOOPING);
    EXPECT_EQ(AudioBufferVolume(Current(DrumLoopSound())), VolumeFromPercent(70));
    SetDrumVolume(40);
    EXPECT_TRUE(MadeFrom(DrumLoopSound(), "dloop03"));
    EXPECT_EQ(AudioBufferVolume(Current(DrumLoopSound())), VolumeFromPercent(40));
    // Volume 0 drops the sound itself, not just its loudness. The next volume above 0 makes a new
    // one, and that is when the changed level is seen.
    SetDrumVolume(0);
    EXPECT_EQ(DrumLoopSound(), nullptr);
    level = 3;
    SetDrumVolume(10);
    EXPECT_TRUE(MadeFrom(DrumLoopSound(), "dloop02"));
}

TEST_F(SoundTable, LettersAndPhrasesWithTheirFallBacks) {
    Sprite s{};
    const struct {
        i32 letter;
        const char* name;
    } letters[] = {{0, "Alif"}, {27, "Yah"}, {28, "Hamza"}, {29, "Hamza"}, {-1, "Hamza"}};
    // Letters 0 to 27 run from Alif to Yah and 28 is Hamza; the numbers tried outside that range,
    // 29 and -1, also give Hamza.
    for (const auto& c : letters) {
        SayLetter(&s, c.letter);
        EXPECT_TRUE(MadeFrom(LetterSound(), c.name)) << c.letter;
        EXPECT_TRUE(IsSoundPlaying(LetterSound())) << c.letter;
    }
    const struct {
        const char* asked;
        const char* said;
    } phrases[] = {{"tAkBiR", "Takbir"}, {"Bismi", "Bismi"}, {"Nonsense", "Salaamx2"}, {nullptr, "Salaamx2"}};
    // The name is matched whatever its case. An unknown or null one says Salaamx2, so a wrong name
    // is still heard as something.
    for (const auto& c : phrases) {
        SayPhrase(&s, c.asked);
        EXPECT_TRUE(MadeFrom(PhraseSound(), c.said)) << c.said;
        EXPECT_TRUE(IsSoundPlaying(PhraseSound())) << c.said;
    }
}

}  // namespace
