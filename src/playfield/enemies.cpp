// The touch handlers every enemy uses, and the guards, fliers and pacers.
#include "playfield/enemies.h"

#include <cmath>
#include <cstdlib>

#include "core/frame_timing.h"
#include "core/play_state.h"
#include "core/random.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "platform/clock.h"
#include "playfield/boxes.h"
#include "playfield/object_sequences.h"
#include "playfield/sine_table.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

i32 EnemiesLeft = 0;

namespace {

constexpr i32 CRUSH_FACTOR = 4;

// The watcher strikes at a hero this close beside it...
constexpr i32 STRIKE_REACH = 36;
// ...and between these heights around its feet.
constexpr f32 STRIKE_ABOVE = 30;
constexpr f32 STRIKE_BELOW = 32;

constexpr f32 PACER_SPEED = 0.3f;

// The smallest speeds of the wrapping flier: a direction more than a motion.
f32 FloatFromBits(u32 bits) {
    f32 f;
    static_assert(sizeof f == sizeof bits);
    __builtin_memcpy(&f, &bits, sizeof f);
    return f;
}
const f32 WRAP_NUDGE_DOWN = FloatFromBits(0x36800000);
const f32 WRAP_NUDGE_UP = FloatFromBits(0xB6800000);

bool Runs(const Sprite* s, const i16* sequence) { return s->AnimBase == sequence; }

void StartUnlessRunning(Sprite* s, const i16* sequence) {
    if (!Runs(s, sequence)) SetAnimation(s, sequence);
}

bool IsPacerKindA(const Sprite* s) { return Runs(s, SEQ_PACER_A_LEFT) || Runs(s, SEQ_PACER_A_RIGHT); }

}  // namespace

void CountEnemy(Sprite* s) {
    if (s->Flags & SF_COUNTED) return;
    s->Flags |= SF_COUNTED;
    EnemiesLeft += 1;
}

void UncountEnemy(Sprite* s) {
    if (!(s->Flags & SF_COUNTED)) return;
    s->Flags &= ~SF_COUNTED;
    EnemiesLeft -= 1;
}

// --- Touch handlers -------------------------------------------------------

void StompOrHurt(Sprite* enemy) {
    if (!HeroLandsOn(enemy)) {
        HurtHero(enemy);
        return;
    }
    if (enemy->is_protected) return;  // landing on a blinking enemy does nothing
    enemy->HitPoints -= STOMP_DAMAGE;
    if (enemy->HitPoints < 1 && enemy->Param != DYING) {
        enemy->is_active = 1;
        enemy->BlinkUntil = 0;
        PopAndScore(enemy);
        enemy->Param = DYING;
        UncountEnemy(enemy);
    } else {
        StartBlink(enemy, STOMP_BLINK_MS);
    }
}

void HurtUnlessStoodOn(Sprite* enemy) {
    if (HeroLandsOn(enemy)) return;  // standing on it is safe
    enemy->Flags |= SF_SILENT_COLLECT;
    HurtHero(enemy);
}

void HurtOrCrush(Sprite* enemy) {
    Sprite* hero = sprite[ZELBO];
    if (!hero || enemy->causes_trouble == 0 || hero->is_protected) return;
    power -= LandsOnHero(enemy) ? CRUSH_FACTOR * enemy->causes_trouble : enemy->causes_trouble;
    hero->BlinkUntil = now_ms + HURT_BLINK_MS;
    hero->LastBlink = now_ms - HURT_FIRST_TOGGLE_MS;
    hero->is_protected = 1;
}

void Pop(Sprite* s) {
    SetAnimation(s, SEQ_POP);
    s->routine = nullptr;
    StopMotion(s);
    s->on_touch = nullptr;
    s->on_hit = nullptr;
    s->WakeTime = 0;
    PlayTableSound(s, s->TouchSound);
}

void PopAndScore(Sprite* s) {
    Pop(s);
    AwardPoints(s, s->Points);
}

i32 ProximityVolume(const Sprite* s, i32 range) {
    const Sprite* hero = sprite[ZELBO];
    if (range < 1 || !hero) return 0;
    const i32 distance = std::abs(static_cast<i32>(s->fXPos) - static_cast<i32>(hero->fXPos));
    const i32 volume = ((range - distance) * 100) / range + 1;
    if (volume < 0) return 0;
    return volume > 100 ? 100 : volume;
}

// --- Guards ---------------------------------------------------------------

// Walks to a random distance from its anchor, turns and walks back.
void PatrolRoutine(Sprite* s) {
    const i32 x = static_cast<i32>(s->fXPos);
    const bool moving_right = s->XVel > 0;
    const i32 limit = moving_right ? s->lXAnchor + s->Param : s->lXAnchor - s->Param;
    if (moving_right ? x < limit : x > limit) return;

    s->Param = s->lXRange / 3 + RandomBelow(2 * s->lXRange / 3);
    s->XVel = -s->XVel;
    s->fXPos = static_cast<f32>(moving_right ? limit - 1 : limit + 1);
    SetAnimation(s, moving_right ? SEQ_PATROL_WALK : SEQ_PATROL_BACK);
}

// Stands still and strikes at a hero close beside it.
void WatcherRoutine(Sprite* s) {
    const i32 x = static_cast<i32>(s->fXPos);
    const bool level_with = hero_y > s->fYPos - STRIKE_ABOVE && hero_y < s->fYPos + STRIKE_BELOW;
    if (level_with && hero_x > static_cast<f32>(x - STRIKE_REACH) && hero_x <= static_cast<f32>(x))
        StartUnlessRunning(s, SEQ_STRIKE_LEFT);
    else if (level_with && hero_x > static_cast<f32>(x) && hero_x < static_cast<f32>(x + STRIKE_REACH))
        StartUnlessRunning(s, SEQ_STRIKE_RIGHT);
    if (s->AnimFrame == ANIM_END) SetAnimation(s, SEQ_WATCH_IDLE);
}

// A stone that did not kill the watcher may make it strike toward the stone.
void WatcherShot(Sprite* watcher, Sprite* stone) {
    PlayTableSound(stone, FindSoundIndex("Explosion"));
    if (RandomNext() & 1) return;
    StartUnlessRunning(watcher, stone->fXPos > watcher->fXPos ? SEQ_STRIKE_RIGHT : SEQ_STRIKE_LEFT);
    watcher->routine = WatcherRoutine;
}

// --- Fliers ---------------------------------------------------------------

// A figure of eight around the anchor: the vertical swing runs fDivPeriod
// times faster than the horizontal one.
void SwoopRoutine(Sprite* s) {
    const f32 f = speed_factor;
    s->XVel = 0;
    s->DirFlag = (s->fXAngle >= 90 && s->fXAngle < 270) ? DIR_LEFT : DIR_RIGHT;
    s->fYPos = static_cast<f32>(s->lYAnchor) + static_cast<f32>(s->lYRange) * SineOfDegrees(s->fYAngle);
    s->fXPos = static_cast<f32>(s->lXAnchor) + static_cast<f32>(s->lXRange) * SineOfDegrees(s->fXAngle);
    s->fYAngle += f;
    if (s->fYAngle >= 360) s->fYAngle = 0;
    s->fDivCount += f;
    if (s->fDivCount >= s->fDivPeriod) {
        s->fDivCount = 0;
        s->fXAngle += f;
        if (s->fXAngle >= 360) s->fXAngle = 0;
    }
    StartUnlessRunning(s, s->DirFlag == DIR_LEFT ? SEQ_FLY_LEFT : SEQ_FLY_RIGHT);
    s->MoveCount += 1;
}

// Comes back in at the right when it leaves at the left; 20 px above or
// below its anchor height its vertical speed is all but stopped. Only the
// speed is nudged, not its pull of 8 px a tick squared, which takes it
// down to its bound of 8 px a tick again at once: it drops out of THE SOUK
// within a second of the start, far from the hero, and is not counted.
void WrapFlyRoutine(Sprite* s) {
    if (s->fXPos < 20) {
        s->XVel = WRAP_NUDGE_UP;
        s->fXPos = static_cast<f32>(world_width - 40);
    }
    const i32 dy = static_cast<i32>(s->fYPos - static_cast<f32>(s->lYAnchor));
    if (dy > 20)
        s->Yvel = WRAP_NUDGE_UP;
    else if (dy < -20)
        s->Yvel = WRAP_NUDGE_DOWN;
}

// --- Pacers ---------------------------------------------------------------

// Paces between anchor - range and anchor + range. Only AnimBase changes, so
// the new walk takes over when the old one wraps.
void PacerRoutine(Sprite* s) {
    const bool kind_a = IsPacerKindA(s);
    if (s->fXPos < static_cast<f32>(s->lXAnchor - s->lXRange)) {
        s->XVel = PACER_SPEED;
        if (Runs(s, kind_a ? SEQ_PACER_A_LEFT : SEQ_PACER_B_LEFT))
            s->AnimBase = kind_a ? SEQ_PACER_A_RIGHT : SEQ_PACER_B_RIGHT;
    } else if (s->fXPos > static_cast<f32>(s->lXAnchor + s->lXRange)) {
        s->XVel = -PACER_SPEED;
        s->AnimBase = kind_a ? SEQ_PACER_A_LEFT : SEQ_PACER_B_LEFT;
    }
}

void MakePacer(Sprite* s, f32 x, f32 y, i32 range) {
    InitSprite(s, x, y, 16, 16, nullptr, nullptr, 0, 2, 0);
    const bool facing_left = RandomNext() & 1;
    s->lXRange = range;
    const bool kind_a = RandomNext() & 1;
    if (kind_a) {
        s->causes_trouble = 3000;
        s->HitPoints = 9000;
        s->Points = 3000;
    } else {
        s->causes_trouble = 2000;
        s->HitPoints = 6000;
        s->Points = 2000;
    }
    if (facing_left) {
        SetAnimation(s, kind_a ? SEQ_PACER_A_LEFT : SEQ_PACER_B_LEFT);
        s->XVel = -PACER_SPEED;
        s->DirFlag = DIR_LEFT;
    } else {
        SetAnimation(s, kind_a ? SEQ_PACER_A_RIGHT : SEQ_PACER_B_RIGHT);
        s->XVel = PACER_SPEED;
        s->DirFlag = DIR_RIGHT;
    }
    s->Yvel = 0;
    s->routine = PacerRoutine;
    s->is_active = 1;
    s->on_touch = StompOrHurt;
    CountEnemy(s);
}

// --- Shared ---------------------------------------------------------------

void SkipSequenceEntries(Sprite* s, i32 entries) {
    for (i32 i = 0; i < entries && s->AnimPtr; i++) {
        if (*s->AnimPtr == ANIM_WRAP) s->AnimPtr = s->AnimBase;
        s->AnimFrame = *s->AnimPtr++;
        s->NumFrames = *s->AnimPtr++;
        s->AnimTime = timeGetTime() + static_cast<u32>(s->NumFrames) * ANIM_TICK_MS;
    }
}
