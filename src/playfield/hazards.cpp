// The critters of THE VAULTS, and the fixed hazards: flames, lava and the
// jumping blast.
#include <cstdlib>

#include "core/random.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "platform/clock.h"
#include "playfield/boxes.h"
#include "playfield/enemies.h"
#include "playfield/frame_numbers.h"
#include "playfield/object_sequences.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

CritterList critters = {};

namespace {

constexpr i32 FLAME_DAMAGE = 8000;
constexpr i32 LAVA_DAMAGE = 100000;  // a touch takes all power
constexpr int NUM_FLAMES = 6;
constexpr int SOUNDING_FLAME = 3;
constexpr i32 FLAME_SPACING = 16;
constexpr i32 LAVA_SPACING = 32;
constexpr i32 HEARING_RANGE = 200;
constexpr u32 BLAST_PAUSE_MS = 3000;
constexpr i32 BLAST_PAUSE_SPREAD_MS = 4000;
constexpr i32 BLAST_HEARING_RANGE = 150;

// Loudness of a sound d pixels away: 1 at the edge of hearing, 100 close by.
i32 LoudnessAt(i32 d) {
    i32 volume = (HEARING_RANGE - d) / 2 + 1;
    if (volume < 0) volume = 0;
    return volume > 100 ? 100 : volume;
}

i32 HeroColumn() {
    const Sprite* hero = sprite[ZELBO];
    return hero ? static_cast<i32>(hero->fXPos) : 0;
}

// The next asleep critter in list order wakes.
void WakeNextCritter() {
    if (critters.next_to_wake >= critters.count) return;
    Sprite* s = sprite[critters.slot[critters.next_to_wake]];
    if (s) s->is_active = 1;
    critters.next_to_wake += 1;
}

}  // namespace

// --- Critters -------------------------------------------------------------

i32 SpawnCritters(i32 n, i32 first_awake, i32 first_slot, i32 x) {
    i32 slot = first_slot;
    for (i32 i = 0; i < n && slot < MAX_SPRITES; i++, slot++) {
        Sprite* s = sprite[slot];
        f32 speed = static_cast<f32>(RandomBelow(70) + 30) / 100.0f;
        if (RandomNext() & 1) speed = -speed;
        InitSprite(s, static_cast<f32>(x), 0, 16, 16, speed > 0 ? SEQ_CRITTER_BACKWARD : SEQ_CRITTER_FORWARD,
                   nullptr, 0, -1, 0);
        s->CollMode = 2;
        s->on_touch = HurtOrCrush;
        s->XVel = speed;
        s->Yvel = 2.5f;
        s->HitPoints = 5000;
        s->causes_trouble = 0;  // critters do not hurt
        s->Points = 1500;
        s->fGravity = 0.04f;
        s->fYAccn = 0.04f;
        s->routine = CritterRoutine;
        if (critters.count < MAX_CRITTERS) critters.slot[critters.count++] = slot;
        if (i > first_awake) s->is_active = 0;
    }
    critters.spawn_time = timeGetTime();
    return slot;
}

void CritterRoutine(Sprite* s) {
    // Eight seconds after they came, the first critter clears them all away.
    if (critters.count > 0 && sprite[critters.slot[0]] == s && now_ms > critters.spawn_time + CRITTER_LIFETIME_MS) {
        for (i32 i = 0; i < critters.count; i++)
            if (sprite[critters.slot[i]]) sprite[critters.slot[i]]->is_active = 0;
        critters.count = 0;
        return;
    }

    // Out of the level: back in somewhere near the hero.
    const u32 x = static_cast<u32>(static_cast<i32>(s->fXPos));
    const u32 y = static_cast<u32>(static_cast<i32>(s->fYPos));
    if (y >= static_cast<u32>(world_height) || x >= static_cast<u32>(world_width)) {
        const i32 offset = RandomBelow(100);
        s->fXPos = static_cast<f32>((now_ms & 1) ? HeroColumn() - offset : HeroColumn() + offset);
        s->fYPos = static_cast<f32>(RandomBelow(world_height));
        s->Yvel = static_cast<f32>(RandomBelow(9) / 3);
    }

    // Two critters that meet wake another, each at most once every 4 s.
    for (i32 i = 0; i < critters.count; i++) {
        Sprite* other = sprite[critters.slot[i]];
        if (!other || other == s || other->is_active == 0) continue;
        if (!BoxesOverlap(s->ScreenBox, other->ScreenBox)) continue;
        if (now_ms > static_cast<u32>(s->Param) + CRITTER_WAKE_INTERVAL_MS) WakeNextCritter();
        s->Param = static_cast<i32>(now_ms);
        other->Param = static_cast<i32>(now_ms);
    }
}

// --- Flames and lava ------------------------------------------------------

i32 MakeFlames(i32 x0, i32 y, i32 first_slot) {
    i32 slot = first_slot;
    for (int i = 0; i < NUM_FLAMES; i++, slot++) {
        Sprite* s = sprite[slot];
        InitSprite(s, static_cast<f32>(x0 + FLAME_SPACING * i), static_cast<f32>(y), 0, 0, SEQ_FLAME,
                   i == SOUNDING_FLAME ? FlameRoutine : nullptr, SF_NOMOVE, -1, 0);
        s->causes_trouble = FLAME_DAMAGE;
        s->on_touch = HurtHero;
        // Neighbours flicker out of step.
        SkipSequenceEntries(s, slot % 3);
    }
    return slot;
}

void FlameRoutine(Sprite* s) {
    const i32 d = std::abs(static_cast<i32>(s->fXPos) - HeroColumn());
    SetBurningLoop(d < HEARING_RANGE ? LoudnessAt(d) : 0);
}

i32 MakeLavaRow(i32 x0, i32 y, i32 width, i32 first_slot) {
    i32 slot = first_slot;
    for (i32 x = x0; x < x0 + width && slot < MAX_SPRITES; x += LAVA_SPACING, slot++) {
        Sprite* s = sprite[slot];
        InitSprite(s, static_cast<f32>(x), static_cast<f32>(y), 0, 0, SEQ_LAVA, slot == first_slot ? LavaRoutine : nullptr,
                   SF_NOMOVE, -1, 0);
        s->causes_trouble = LAVA_DAMAGE;
        s->on_touch = HurtHero;
        SkipSequenceEntries(s, RandomBelow(10));
    }
    return slot;
}

// Loud while the hero is over or left of the lava's first piece.
void LavaRoutine(Sprite* s) {
    const i32 d = static_cast<i32>(s->fXPos) - HeroColumn();
    if (d >= HEARING_RANGE) {
        SetLavaLoop(0);
        return;
    }
    SetLavaLoop((d < 0 ? 100 : LoudnessAt(d)) / 2);
}

// --- The blast ------------------------------------------------------------

// Jumps between (lXAnchor, lYAnchor) and (lXRange, lYRange) every few
// seconds; InvincibleUntil is its timer.
void BlastRoutine(Sprite* s) {
    const i32 volume = 50 * ProximityVolume(s, BLAST_HEARING_RANGE);
    if (now_ms > s->InvincibleUntil && s->AnimFrame == FRAME_BLAST_MOVE) {
        s->InvincibleUntil = now_ms + static_cast<u32>(RandomBelow(BLAST_PAUSE_SPREAD_MS)) + BLAST_PAUSE_MS;
        SetAnimation(s, SEQ_BLAST);
        if (static_cast<i32>(s->fXPos) == s->lXRange) {
            s->fXPos = static_cast<f32>(s->lXAnchor);
            s->fYPos = static_cast<f32>(s->lYAnchor);
        } else {
            s->fXPos = static_cast<f32>(s->lXRange);
            s->fYPos = static_cast<f32>(s->lYRange);
        }
        SetExplosionSound(s, volume, 1);
    } else {
        SetExplosionSound(s, volume, 0);
    }
}
