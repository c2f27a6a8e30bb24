// The thief of THE SOUK, and the weights that drop from above.
#include <cstdlib>

#include "core/game_mode.h"
#include "core/play_state.h"
#include "core/random.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "playfield/enemies.h"
#include "playfield/frame_numbers.h"
#include "playfield/object_sequences.h"
#include "playfield/pickups.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

namespace {

constexpr i32 THIEF_WATCHING = 0;
constexpr i32 THIEF_WALKING = 1;
constexpr f32 THIEF_PUSH = 0.05f;
constexpr u32 SCORE_BLINK_MS = 1400;

constexpr f32 DROP_PULL = 0.02f;
constexpr f32 WEIGHT_PULL = 0.16f;
constexpr i32 WEIGHT_DAMAGE = 10000;
constexpr i32 FALL_OUT_MARGIN = 40;

u32 last_theft_time = 0;
bool any_theft = false;

bool Runs(const Sprite* s, const i16* sequence) { return s->AnimBase == sequence; }

void StartUnlessRunning(Sprite* s, const i16* sequence) {
    if (!Runs(s, sequence)) SetAnimation(s, sequence);
}

// Watches the hero; returns 1 when the time has come to walk.
i32 ThiefWatch(Sprite* s) {
    const Sprite* hero = sprite[ZELBO];
    s->fXAccn = 0;
    s->XVel = 0;
    if (!Runs(s, SEQ_THIEF_STAND_LEFT) && !Runs(s, SEQ_THIEF_STAND_RIGHT)) {
        RandomNext();
        SetAnimation(s, SEQ_THIEF_STAND_LEFT);
    } else if (hero && std::abs(static_cast<i32>(s->fYPos - hero->fYPos)) < 20) {
        const i32 dx = static_cast<i32>(s->fXPos - hero->fXPos);
        if (dx >= 61 && dx < 120)
            StartUnlessRunning(s, SEQ_THIEF_STAND_LEFT);
        else if (dx >= -119 && dx < -60)
            StartUnlessRunning(s, SEQ_THIEF_STAND_RIGHT);
    }
    if (s->WakeTime && now_ms > s->WakeTime) {
        s->WakeTime = 0;
        return THIEF_WALKING;
    }
    return THIEF_WATCHING;
}

// Walks to and fro across its anchor; after MoveCount passes at full speed
// it stops on the anchor and returns 0 to watch again.
i32 ThiefWalk(Sprite* s) {
    const i32 x = static_cast<i32>(s->fXPos);
    if (Runs(s, SEQ_THIEF_WALK_LEFT)) {
        if (x < s->lXAnchor - s->lXRange) {
            s->fXAccn = -s->fXAccn;
            SetAnimation(s, SEQ_THIEF_WALK_RIGHT);
        }
    } else if (Runs(s, SEQ_THIEF_WALK_RIGHT)) {
        if (x > s->lXAnchor + s->lXRange) {
            s->fXAccn = -s->fXAccn;
            SetAnimation(s, SEQ_THIEF_WALK_LEFT);
        }
    } else if ((RandomNext() & 15) < 13) {
        SetAnimation(s, SEQ_THIEF_WALK_RIGHT);
        s->fXAccn = THIEF_PUSH;
    } else {
        SetAnimation(s, SEQ_THIEF_WALK_LEFT);
        s->fXAccn = -THIEF_PUSH;
    }

    const f32 speed = static_cast<f32>(std::abs(static_cast<i32>(s->XVel)));
    const f32 off_anchor = static_cast<f32>(std::abs(static_cast<i32>(s->fXPos) - s->lXAnchor));
    if (speed <= s->max_x_vel / 2 || off_anchor > s->max_x_vel) return THIEF_WALKING;
    s->MoveCount -= 1;
    if (s->MoveCount > 0) return THIEF_WALKING;
    s->MoveCount = 0;
    s->fXPos = static_cast<f32>(s->lXAnchor);
    StopMotion(s);
    s->WakeTime = 0;
    return THIEF_WATCHING;
}

// Hangs at its anchor until the hero passes under it, then falls.
bool DropTrigger(Sprite* s) {
    const Sprite* hero = sprite[ZELBO];
    if (!hero || s->fYPos != static_cast<f32>(s->lYAnchor)) return false;
    if (std::abs(static_cast<i32>(static_cast<f32>(s->lXAnchor) - hero->fXPos)) >= DROP_TRIGGER_DISTANCE)
        return false;
    s->fXPos = static_cast<f32>(s->lXAnchor);
    s->fYPos = static_cast<f32>(s->lYAnchor);
    s->fYAccn = DROP_PULL;
    return true;
}

void BackToAnchor(Sprite* s) {
    StopMotion(s);
    s->fXPos = static_cast<f32>(s->lXAnchor);
    s->fYPos = static_cast<f32>(s->lYAnchor);
}

}  // namespace

void ThiefRoutine(Sprite* s) {
    if (s->WakeTime == 0) {
        // WakeTime serves the active thief as a plain timer.
        s->WakeTime = now_ms + static_cast<u32>(RandomBelow(3000)) + 1000;
        s->MoveCount = RandomBelow(8) + 4;
    }
    s->Param = s->Param == THIEF_WATCHING ? ThiefWatch(s) : ThiefWalk(s);
}

// Takes one item of the inventory row, at most once every 3 s: its power
// and half its value go with it.
void ThiefSteal(Sprite*) {
    if (any_theft && now_ms - last_theft_time < THEFT_INTERVAL_MS) return;
    if (inventory_count < 1) return;
    const i32 slot = inventory[RandomBelow(inventory_count)];
    if (slot < 0 || slot >= MAX_SPRITES || !sprite[slot]) return;
    Sprite* item = sprite[slot];
    last_theft_time = now_ms;
    any_theft = true;
    item->is_active = 0;
    item->Flags = (item->Flags & ~SF_INVENTORY) | SF_STOLEN;
    power += item->causes_trouble;  // food gave power when it was taken
    level_score += item->causes_trouble / 2;
    if (level_score < 0) level_score = 0;
    score_blink_until = now_ms + SCORE_BLINK_MS;
}

void DropRoutine(Sprite* s) {
    if (game_mode == MODE_PLAY && s->fYAccn == 0 && DropTrigger(s)) return;
    if (s->fYPos > static_cast<f32>(world_height + FALL_OUT_MARGIN)) {
        BackToAnchor(s);
        s->Flags &= ~SF_SILENT_COLLECT;
    }
}

void DropRangeRoutine(Sprite* s) {
    if (s->fYAccn == 0) {
        DropTrigger(s);
    } else if (static_cast<i32>(s->fYPos) > s->lYAnchor + s->lYRange) {
        BackToAnchor(s);
    }
}

void MakeDropper(Sprite* s, f32 x) {
    InitSprite(s, x, -50, 0, 32, SEQ_WEIGHT, DropRoutine, 0, -1, 0);
    s->max_x_vel = 0;
    s->AnimCount = 0;
    s->MoveCount = 0;
    s->is_active = 1;
    s->causes_trouble = 3500;
    s->on_touch = HurtHero;
    s->TouchSound = FindSoundIndex("e_bang");
}

// A heavy object let go from above (the piano): it falls fast, crushes the
// thief and leaves through the bottom of the level.
void WeightRoutine(Sprite* s) {
    const f32 bottom = static_cast<f32>(world_height);
    if (s->fYAccn == 0) {
        s->fYAccn = WEIGHT_PULL;
        s->causes_trouble = WEIGHT_DAMAGE;
        s->on_hit = CrushThief;
    } else if (s->fYPos > bottom + FALL_OUT_MARGIN) {
        StopMotion(s);
        s->is_active = 0;
    } else if (s->fYPos > bottom && s->AnimFrame == FRAME_PIANO) {
        PlayTableSound(s, FindSoundIndex("Piano"));
    }
}

void CrushThief(Sprite* weight) {
    Sprite* thief = sprite[PROBE_SLOT];
    if (!thief || weight->causes_trouble <= 0 || thief->is_protected || weight->Param == DYING) return;
    weight->Param = DYING;
    PopAndScore(thief);
    thief->is_protected = 1;
    UncountEnemy(thief);
    PlayTableSound(weight, weight->TouchSound);
}

void ResetEnemyState() {
    any_theft = false;
    last_theft_time = 0;
    critters = CritterList{};
}
