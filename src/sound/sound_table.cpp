/*
 * Holds the game's sounds by name and turns requests from play and menus into voices of sound
 * objects. StartSoundSystem loads the table and looks up the indices of the long-running effects;
 * StopSoundSystem releases it all and forgets the indices and volumes, so a new start begins
 * afresh. Drum loop, letter and phrase each have one slot, whose sound is replaced when another is
 * wanted. Remembered volumes keep calls made every frame from setting the same value again.
 */
#include <strings.h>

#include <cmath>
#include <iterator>

#include "core/level_count.h"
#include "core/play_state.h"
#include "platform/audio.h"
#include "sound/sound.h"
#include "sound/sound_object.h"

// The order is fixed: sprites keep indices into it.
SoundEntry sound_table[] = {
    {nullptr, "Bfire", 4},         {nullptr, "C_Bang", 2},        {nullptr, "Gunfire", 4},
    {nullptr, "Hum", 1},           {nullptr, "Shield", 1},        {nullptr, "E_Bang", 2},
    {nullptr, "S_Bang", 6},        {nullptr, "Bounce", 1},        {nullptr, "CoinCollect01", 4},
    {nullptr, "Balloonpop01", 1},  {nullptr, "Burning", 1},       {nullptr, "Click01", 1},
    {nullptr, "WhistleUp", 2},     {nullptr, "Lava8", 1},         {nullptr, "Explosion", 2},
    {nullptr, "Hit01", 3},         {nullptr, "Whoopup", 1},       {nullptr, "Xyl01", 1},
    {nullptr, "Xyl02", 1},         {nullptr, "Twirly", 1},        {nullptr, "WhistleDown01", 1},
    {nullptr, "WhistleDown02", 1}, {nullptr, "DoubleBoing", 1},   {nullptr, "Piano", 1},
    {nullptr, "Drumwhee", 1},      {nullptr, "Keychime", 1},      {nullptr, "Softboing", 1},
    {nullptr, "Thudrasp", 1},      {nullptr, "Pingwobble", 1},    {nullptr, "DeadClick", 1},
    {nullptr, "BloopClick", 1},    {nullptr, "MultiClick", 1},    {nullptr, "PingClick", 1},
};
static_assert(std::size(sound_table) == NUM_SOUNDS, "one entry for every sound");

// Indexed by level; the fourth level shares its loop with the second.
const char* const drum_loop_names[] = {"dloop01", "dloop02", "dloop03", "dloop02"};
static_assert(std::size(drum_loop_names) == NUM_LEVEL_SETUPS, "one drum loop for every level");

// The last name, "Hamza", doubles as the answer to a letter number out of range, so it must stay
// last.
const char* const letter_names[] = {
    "Alif", "Bah",  "Tah", "Thah", "Jim",  "Hhah", "Khah", "Dal",   "Dhal", "Rah",
    "Zah",  "Seen", "Sheen", "Sad", "Dad", "Ttah", "Thad", "Ein",   "Ghein", "Fah",
    "Qaf",  "Kaf",  "Lam", "Mim",  "Noon", "Hah",  "Waw",  "Yah",   "Hamza",
};
static_assert(std::size(letter_names) == NUM_LETTERS, "one name for every letter");

// "Salaamx2" must stay last: SayPhrase falls back to the last entry.
const char* const phrase_names[] = {
    "Takbir", "Subhan", "AlHamdu", "YaRabb", "YaAllah", "Audhu", "MaSha", "LaIllaha", "Jazak", "Bismi", "Salaamx2",
};
static_assert(std::size(phrase_names) == NUM_PHRASES, "one name for every phrase");

ScreenPlace (*sprite_screen_place)(const Sprite*) = nullptr;

namespace {

// Indices found by name at start-up; -1 until then.
struct CachedIndices {
    i32 explosion = -1;
    i32 shield = -1;
    i32 burning = -1;
    i32 lava = -1;
};
// While these are -1, TableSound gives nullptr and the calls that use them do nothing.
CachedIndices cached;

// The clicks find theirs on first use.
i32 click01_index = -1;
i32 bloop_click_index = -1;
i32 multi_click_index = -1;

// The last volume given, so calls made every frame change nothing.
i32 explosion_volume = -1;
i32 burning_volume = -1;
i32 lava_volume = -1;
i32 drum_volume_set = -1;

// The sounds loaded when needed, one of each kind at a time.
SoundObject* drum_slot = nullptr;
SoundObject* letter_slot = nullptr;
SoundObject* phrase_slot = nullptr;

// Turns an index that was not found into nullptr, which the sound object calls accept.
SoundObject* TableSound(i32 index) { return index >= 0 && index < NUM_SOUNDS ? sound_table[index].sound : nullptr; }

// Stops and frees the old sound before the new one is made; a null name just empties the slot. One
// voice is asked for because the drum loop can only loop with exactly one.
void ReplaceSlot(SoundObject** slot, const char* name) {
    if (*slot) {
        StopSound(*slot);
        DestroySound(*slot);
        *slot = nullptr;
    }
    if (name) *slot = CreateSound(name, 1);
}

void PlayClick(i32* index, const char* name) {
    if (*index < 0) *index = FindSoundIndex(name);
    SoundObject* sound = TableSound(*index);
    // The clicks have one voice each, and a busy one would refuse to start. Stopping it first
    // rewinds it, so a quick second click is heard from the beginning.
    StopSound(sound);
    StartSound(sound, false);
}

// The burning and lava loops: started once, their volume set only when it
// changes.
void SetLoop(i32 index, i32 percent, i32* remembered) {
    SoundObject* sound = TableSound(index);
    // The remembered volume may stay as it is here: the next start resets it.
    if (percent == 0) {
        StopSound(sound);
        return;
    }
    if (!IsSoundPlaying(sound)) {
        // StartSound sets full volume, so the remembered value is dropped to make the test below
        // set the percentage again, even an unchanged one.
        StartSound(sound, true);
        *remembered = -1;
    }
    if (percent != *remembered) {
        SetSoundVolume(sound, percent);
        *remembered = percent;
    }
}

}  // namespace

bool StartSoundSystem(bool use_device) {
    // The audio platform has to be up before CreateSound makes buffers on it. A sound that fails
    // leaves nullptr in its entry, and the others still load.
    StartAudio(use_device);
    for (SoundEntry& entry : sound_table) entry.sound = CreateSound(entry.name, entry.voices);
    cached.explosion = FindSoundIndex("Explosion");
    cached.shield = FindSoundIndex("Shield");
    cached.burning = FindSoundIndex("Burning");
    cached.lava = FindSoundIndex("Lava8");
    return true;
}

void StopSoundSystem() {
    for (SoundEntry& entry : sound_table) {
        DestroySound(entry.sound);
        entry.sound = nullptr;
    }
    // The slots hold buffers too, so they are emptied before StopAudio.
    ReplaceSlot(&drum_slot, nullptr);
    ReplaceSlot(&letter_slot, nullptr);
    ReplaceSlot(&phrase_slot, nullptr);
    cached = CachedIndices{};
    click01_index = bloop_click_index = multi_click_index = -1;
    explosion_volume = burning_volume = lava_volume = drum_volume_set = -1;
    StopAudio();
}

i32 FindSoundIndex(const char* name) {
    if (!name) return -1;
    for (i32 i = 0; i < NUM_SOUNDS; i++)
        if (strcasecmp(sound_table[i].name, name) == 0) return i;
    return -1;
}

i32 PanFromSprite(const Sprite* sprite) {
    if (!sprite || !sprite_screen_place) return 0;
    const ScreenPlace place = sprite_screen_place(sprite);
    if (place.width <= 0) return 0;
    // On a screen 640 wide, x = 0 gives -10000, x = 320 gives 0 and x = 480 gives 5000.
    const double pan = static_cast<double>(place.x) * 20000.0 / place.width - 10000.0;
    // Far off screen stays far off; the mixer clamps to one side.
    if (!(std::fabs(pan) < 1e9)) return pan < 0 ? -1000000000 : 1000000000;
    // Here the value fits an i32. The negated test above also catches a NaN, which a plain "too
    // large" test would let through to this cast.
    return static_cast<i32>(pan);
}

void PlayPanned(SoundObject* sound, const Sprite* sprite) {
    const i32 b = NextFreeBuffer(sound);
    // A sound with one voice that is still playing is not restarted: the new request is dropped,
    // and the pan stays as it was.
    if (b < 0) return;
    SetAudioBufferPan(b, PanFromSprite(sprite));
    PlayAudioBuffer(b, false);
}

void PlayPannedAtVolume(SoundObject* sound, const Sprite* sprite, i32 percent) {
    PlayPanned(sound, sprite);
    // Must follow the start, since SetSoundVolume ignores a sound that is not playing.
    SetSoundVolume(sound, percent);
}

void PlayTableSound(const Sprite* sprite, i32 index) {
    if (index >= 0 && index < NUM_SOUNDS) PlayPanned(sound_table[index].sound, sprite);
}

void PlayClick01() { PlayClick(&click01_index, "Click01"); }
void PlayBloopClick() { PlayClick(&bloop_click_index, "BloopClick"); }
void PlayMultiClick() { PlayClick(&multi_click_index, "MultiClick"); }

void SetExplosionSound(const Sprite* sprite, i32 percent, i32 start) {
    SoundObject* explosion = TableSound(cached.explosion);
    if (start) {
        PlayPannedAtVolume(explosion, sprite, percent);
        // The burning sound runs at a quarter of the explosion: 80 gives 20. Below 4 the division
        // gives 0, which stops the loop.
        SetBurningLoop(percent / 4);
        // Forces the next call without start to set both volumes, whatever its percentage.
        explosion_volume = -1;
    } else if (percent != explosion_volume) {
        // Goes to the sound directly instead of through SetBurningLoop, so a burning sound that
        // has ended is not started again, and a quarter of 0 turns it down without stopping it.
        SetSoundVolume(TableSound(cached.burning), percent / 4);
        SetSoundVolume(explosion, percent);
        explosion_volume = percent;
    }
}

void SetShieldLoop(i32 on) {
    SoundObject* shield = TableSound(cached.shield);
    if (!on) {
        StopSound(shield);
        return;
    }
    // Does nothing when the shield already loops, so repeated calls do not restart it. The volume
    // comes after, because a start sets it to full.
    StartSound(shield, true);
    SetSoundVolume(shield, 50);
}

void SetBurningLoop(i32 percent) { SetLoop(cached.burning, percent, &burning_volume); }
void SetLavaLoop(i32 percent) { SetLoop(cached.lava, percent, &lava_volume); }

void SetDrumVolume(i32 percent) {
    if (percent < 1) {
        ReplaceSlot(&drum_slot, nullptr);
        drum_volume_set = -1;
        return;
    }
    if (!IsSoundPlaying(drum_slot)) {
        // The loop is picked when the drums start, so a new level is heard only after they have
        // stopped. The unsigned remainder keeps the index inside the table: with 4 setups, level 5
        // gives 1, "dloop02".
        ReplaceSlot(&drum_slot, drum_loop_names[static_cast<u32>(level) % NUM_LEVEL_SETUPS]);
        StartSound(drum_slot, true);
        drum_volume_set = -1;
    }
    if (percent != drum_volume_set) {
        SetSoundVolume(drum_slot, percent);
        drum_volume_set = percent;
    }
}

void SayLetter(const Sprite* sprite, i32 letter) {
    if (letter < 0 || letter >= NUM_LETTERS) letter = NUM_LETTERS - 1;
    // The slot gets a fresh sound even for the same letter, so its one voice is idle and the word
    // starts at once.
    ReplaceSlot(&letter_slot, letter_names[letter]);
    PlayPanned(letter_slot, sprite);
}

void SayPhrase(const Sprite* sprite, const char* name) {
    i32 phrase = NUM_PHRASES - 1;
    for (i32 i = 0; i < NUM_PHRASES; i++)
        if (name && strcasecmp(phrase_names[i], name) == 0) {
            phrase = i;
            break;
        }
    ReplaceSlot(&phrase_slot, phrase_names[phrase]);
    PlayPanned(phrase_slot, sprite);
}

// The slots keep ownership: these pointers end with the next replacement or StopSoundSystem.
SoundObject* DrumLoopSound() { return drum_slot; }
SoundObject* LetterSound() { return letter_slot; }
SoundObject* PhraseSound() { return phrase_slot; }
