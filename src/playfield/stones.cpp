#include "playfield/stones.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/play_state.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "playfield/boxes.h"
#include "playfield/enemies.h"
#include "playfield/ground.h"
#include "playfield/pickups.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

i32 homing_stones = 0;
u32 last_throw = 0;
i32 plain_stone_slots[STONES_PER_POOL] = {-1, -1, -1, -1};
i32 homing_stone_slots[STONES_PER_POOL] = {-1, -1, -1, -1};

const i16 SEQ_STONE[] = {195, 3, 196, 3, 197, 3, 198, 3, ANIM_WRAP, 0};
const i16 SEQ_HOMING_STONE[] = {309, 3, 310, 3, 311, 3, 312, 3, ANIM_WRAP, 0};
const i16 SEQ_QUICK_POP[] = {63, 9, 64, 6, 65, 9, ANIM_FINISH, 0};
const i16 SEQ_DEATH[] = {83, 15, 84, 15, 85, 15, ANIM_FINISH, 0};

namespace {

constexpr i32 PLAIN_DAMAGE = 1000;
constexpr i32 HOMING_DAMAGE = 1500;
constexpr f32 STONE_BOUNDS = 16;
constexpr i32 STONE_PLANE = -1;
constexpr u32 THROW_INTERVAL_MS = 200;
constexpr f32 STONE_SPEED = 4.0f;
constexpr f32 HAND_X = 8;   // the stone leaves the hand this far ahead
constexpr f32 HAND_Y = 14;  // ... and this far above the feet
constexpr i32 FLIGHT_RANGE_X = 200;
constexpr i32 FLIGHT_RANGE_Y = 100;
constexpr i32 THROW_COST = 220;
constexpr i32 TARGET_BELOW = 12;  // a target's feet may be this far below the shooter's
constexpr u32 SURVIVOR_BLINK_MS = 1000;

i32 gunfire_sound = -2;  // -2: not looked up yet
i32 bfire_sound = -2;

void LookUpSounds() {
    if (gunfire_sound != -2) return;
    gunfire_sound = FindSoundIndex("Gunfire");
    bfire_sound = FindSoundIndex("BFire");
}

void NothingHappens(Sprite*) {}

Sprite* SlotSprite(i32 slot) { return slot >= 0 && slot < MAX_SPRITES ? sprite[slot] : nullptr; }

Sprite* FreeStone(const i32 (&pool)[STONES_PER_POOL]) {
    for (i32 slot : pool) {
        Sprite* s = SlotSprite(slot);
        if (s && s->is_active == 0) return s;
    }
    return nullptr;
}

void Spend(Sprite* stone) {
    stone->is_active = 0;
    stone->Target = -1;
    StopMotion(stone);
}

bool OutOfRange(const Sprite* stone) {
    return std::abs(stone->lXAnchor - static_cast<i32>(stone->fXPos)) > stone->lXRange;
}

// The vertical speed that takes the stone to the middle of the target's
// height. A target straight above or below gives no direction: level.
f32 AimAt(const Sprite* stone, const Sprite* target, bool within_45_degrees) {
    const f32 half = static_cast<f32>((target->ScreenBox.y2 - target->ScreenBox.y1) / 2);
    f32 dy = target->fYPos - half - stone->fYPos + 3;
    const f32 dx = target->fXPos - stone->fXPos;
    if (within_45_degrees && (surface_low || std::abs(dx) < std::abs(dy))) dy = 0;
    if (dx == 0) return 0;
    return dy * stone->XVel / dx;
}

// A piano hanging over the target falls on it instead.
bool DropPianoOn(const Sprite* target) {
    Sprite* piano = piano_slot > 0 ? SlotSprite(piano_slot) : nullptr;
    if (!piano || piano->is_active == 0 || !(piano->fYPos < target->fYPos)) return false;
    const i16 x = static_cast<i16>(static_cast<i32>(target->fXPos));
    if (!(x > screen_xpos + piano->ScreenBox.x1 && x < screen_xpos + piano->ScreenBox.x2)) return false;
    piano->max_up_vel = 64;
    piano->max_down_vel = 64;
    piano->max_x_vel = 0;
    piano->routine = WeightRoutine;
    return true;
}

// The part of the way back, u from 0 (the box as drawn) to 1 (the box a
// step earlier), in which one axis of the box holds the point: lo <= u d < hi.
struct Span {
    f32 from, to;
};
Span AxisSpan(i32 lo, i32 hi, f32 d) {
    if (d == 0) return lo <= 0 && 0 < hi ? Span{0, 1} : Span{1, 0};
    const f32 a = static_cast<f32>(lo) / d, b = static_cast<f32>(hi) / d;
    return d > 0 ? Span{a, b} : Span{b, a};
}

// The target's centre lies in the stone's box or was passed over by it on
// its way since the last frame, the box sliding back along the step it
// made. At a low frame rate a step is longer than the stone, and a centre
// between two drawn boxes must still be hit; a centre beside the path,
// which the box never covered, is not.
bool SweptOverCentre(const Sprite* stone, const ScreenRect& target) {
    const ScreenRect& box = stone->ScreenBox;
    if (CentreInside(box, target)) return true;
    const i32 cx = (target.x1 + target.x2) / 2, cy = (target.y1 + target.y2) / 2;
    const Span x = AxisSpan(box.x1 - cx, box.x2 - cx, stone->last_x_movement);
    const Span y = AxisSpan(box.y1 - cy, box.y2 - cy, stone->last_y_movemnt);
    const f32 from = std::max({0.0f, x.from, y.from});
    const f32 to = std::min({1.0f, x.to, y.to});
    return from < to;
}

void Finish(Sprite* s, const i16* sequence) {
    SetAnimation(s, sequence);
    s->routine = nullptr;
    s->on_touch = nullptr;
    s->on_hit = nullptr;
    s->on_shot = nullptr;
    StopMotion(s);
    s->WakeTime = 0;
}

}  // namespace

void ForgetStonePools() {
    for (int i = 0; i < STONES_PER_POOL; i++) plain_stone_slots[i] = homing_stone_slots[i] = -1;
    homing_stones = 0;
}

i32 MakeStonePools(i32 first_slot) {
    LookUpSounds();
    i32 slot = first_slot;
    for (int pool = 0; pool < 2; pool++) {
        const bool homing = pool == 1;
        for (int i = 0; i < STONES_PER_POOL; i++, slot++) {
            Sprite* s = SlotSprite(slot);
            if (!s) continue;
            InitSprite(s, 0, 0, STONE_BOUNDS, STONE_BOUNDS, homing ? SEQ_HOMING_STONE : SEQ_STONE, StoneFlight, 0,
                       STONE_PLANE, 0);
            s->on_hit = NothingHappens;
            s->causes_trouble = homing ? HOMING_DAMAGE : PLAIN_DAMAGE;
            s->Target = -1;
            s->is_active = 0;
            (homing ? homing_stone_slots : plain_stone_slots)[i] = slot;
        }
    }
    return slot;
}

void ThrowStone() {
    Sprite* hero = sprite[ZELBO];
    if (!hero || now_ms < last_throw + THROW_INTERVAL_MS) return;
    last_throw = now_ms;

    const bool homing = homing_stones >= 1;
    Sprite* stone = FreeStone(homing ? homing_stone_slots : plain_stone_slots);
    if (!stone) return;

    const bool right = hero->DirFlag == DIR_RIGHT;
    stone->fXPos = hero->fXPos + (right ? HAND_X : -HAND_X);
    stone->XVel = right ? STONE_SPEED : -STONE_SPEED;
    stone->Yvel = 0;
    stone->fYPos = hero->fYPos - HAND_Y;
    stone->fLastX = stone->fXPos;
    stone->fLastY = stone->fYPos;
    stone->last_x_movement = 0;  // nothing swept before its first drawing
    stone->last_y_movemnt = 0;
    stone->lXAnchor = static_cast<i32>(stone->fXPos);
    stone->lYAnchor = static_cast<i32>(stone->fYPos);
    stone->lXRange = FLIGHT_RANGE_X;
    stone->lYRange = FLIGHT_RANGE_Y;
    SetAnimation(stone, homing ? SEQ_HOMING_STONE : SEQ_STONE);
    stone->is_active = 1;
    if (homing) {
        stone->routine = HomingFlight;
        homing_stones--;
    } else {
        stone->routine = StoneFlight;
    }

    stone->Target = FindTarget(hero, FLIGHT_RANGE_X, FLIGHT_RANGE_Y);
    if (Sprite* target = SlotSprite(stone->Target)) {
        if (DropPianoOn(target)) {
            stone->is_active = 0;
            return;
        }
        stone->Yvel = AimAt(stone, target, true);
    }

    power -= THROW_COST;
    LookUpSounds();
    PlayTableSound(hero, homing ? bfire_sound : gunfire_sound);
}

i32 FindTarget(const Sprite* shooter, i32 reach_x, i32 reach_y) {
    for (i32 slot = 0; slot < MAX_SPRITES; slot++) {
        const Sprite* s = sprite[slot];
        if (!s || s->is_active == 0 || s->AnimBase == SEQ_STONE) continue;
        if (s->causes_trouble < 1 || s->HitPoints < 1) continue;
        const i32 dy = static_cast<i32>(shooter->fYPos - s->fYPos);
        if (dy < -TARGET_BELOW || dy > reach_y) continue;
        i32 dx = static_cast<i32>(s->fXPos - shooter->fXPos);
        if (shooter->DirFlag == DIR_LEFT) dx = -dx;
        // Behind the shooter reads as far out of reach.
        if (static_cast<u32>(dx) < static_cast<u32>(reach_x)) return slot;
    }
    return -1;
}

void StoneFlight(Sprite* stone) {
    if (OutOfRange(stone)) {
        Spend(stone);
        return;
    }
    Sprite* target = SlotSprite(stone->Target);
    if (!target || target->is_active == 0 || !SweptOverCentre(stone, target->ScreenBox)) return;

    stone->Target = -1;
    StopMotion(stone);
    target->HitPoints -= stone->causes_trouble;  // a blinking target still takes it
    StoneHit(stone);
    if (target->Param == DYING) return;
    if (target->HitPoints < 1) {
        EnemyDies(target);
        target->Param = DYING;
        UncountEnemy(target);
        AwardPoints(target, target->Points);
    } else if (target->on_shot) {
        target->on_shot(target, stone);
    } else {
        StartBlink(target, SURVIVOR_BLINK_MS);
    }
}

void HomingFlight(Sprite* stone) {
    if (OutOfRange(stone)) {
        Spend(stone);
        return;
    }
    if (Sprite* target = SlotSprite(stone->Target)) {
        if (target->is_active == 0) {
            Spend(stone);
            return;
        }
        stone->Yvel = AimAt(stone, target, false);
    }
    StoneFlight(stone);
}

void StoneHit(Sprite* stone) { Finish(stone, SEQ_QUICK_POP); }
void EnemyDies(Sprite* enemy) { Finish(enemy, SEQ_DEATH); }
