/*
 * Turns held keys into the hero's motion. ControlHero sets the speed cap from run_speed and burst,
 * runs the burst down, hands the hero to the ground or air handler by his StateFlag, and last
 * clamps him to the level. The handlers change run_speed after the cap is set, so ControlHero
 * applies a new value only on its next call. LookMode moves him freely instead, without that
 * clamp, and LoadHero gets his sprites ready.
 */
#include "play/hero_control.h"

#include <cstdio>

#include "core/frame_timing.h"
#include "core/game_mode.h"
#include "core/messages.h"
#include "core/state.h"
#include "graphics/sprite_bank.h"
#include "input/input.h"
#include "platform/keys.h"
#include "play/lives.h"
#include "playfield/frame_numbers.h"
#include "playfield/ground.h"
#include "playfield/hero_moves.h"
#include "playfield/hero_sequences.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"
#include "sound/sound.h"

f32 run_speed = 2.0f;
i16 burst = 0;
i16 hero_keys = 0;
u32 last_jump_time = 0;
i32 look_mode = 0;
f32 hero_max_x = 0;
f32 hero_max_y = 0;

namespace {

constexpr f32 WALK_SPEED = 2.0f;
constexpr f32 TAKE_OFF_SPEED = 12.0f;  // lifts the cap while the launch carries the run
constexpr u32 JUMP_INTERVAL_MS = 1000;
constexpr f32 AIR_SPEED = 2.0f;
constexpr f32 AIR_ACCEL = 0.04f;
constexpr f32 BOOSTED_AIR_SPEED = 2.8f;
constexpr f32 BOOSTED_AIR_ACCEL = 0.05f;
constexpr f32 LEFT_EDGE = 16.0f;
constexpr f32 TOP_EDGE = -10.0f;
constexpr f32 LOOK_SPEED = 2.0f;
constexpr u8 HERO_DOT_COLOUR = 15;

// The burst counts down one per tick; ticks come in fractions.
f32 burst_ticks = 0;


// The fraction carried in burst_ticks keeps the rate per tick, whatever the frame rate. At a
// speed_factor of 0.4 the sums are 0.4, 0.8 and 1.2: the third call takes 1 off burst and carries
// 0.2. A call that finds burst at 0 drops the leftover fraction.
void RunDownBurst() {
    if (burst <= 0) {
        burst = 0;
        burst_ticks = 0;
        return;
    }
    burst_ticks += speed_factor;
    const i32 whole = static_cast<i32>(burst_ticks);
    burst_ticks -= static_cast<f32>(whole);
    burst = static_cast<i16>(whole >= burst ? 0 : burst - whole);
}

// The take-off point is stored as safe_x and safe_y, from which StartOneHitDeathMode places the
// hero again. HERO_KEY_JUMP replaces a left or right flag set earlier in the frame; the jump's
// side follows DirFlag.
void TakeOff(Sprite* hero) {
    hero_keys = HERO_KEY_JUMP;
    safe_x = hero->fXPos;
    safe_y = hero->fYPos;
    run_speed = TAKE_OFF_SPEED;
    PlayTableSound(hero, FindSoundIndex(now_ms < spring_until ? "DoubleBoing" : "SoftBoing"));
    if (hero->DirFlag == DIR_LEFT)
        JumpLeft(hero);
    else
        JumpRight(hero);
    last_jump_time = now_ms;
}

void OnTheGround(Sprite* hero) {
    if (KeyDown(SCAN_LEFT)) {
        WalkLeft(hero);
        run_speed = WALK_SPEED;
        hero_keys = HERO_KEY_LEFT;
    } else if (KeyDown(SCAN_RIGHT)) {
        WalkRight(hero);
        run_speed = WALK_SPEED;
        hero_keys = HERO_KEY_RIGHT;
    }

    // One chain: while Space is held, Z and the fire key are not looked at.
    if (KeyDown(SCAN_SPACE)) {
        if (!surface_low && now_ms - last_jump_time > JUMP_INTERVAL_MS) TakeOff(hero);
    } else if (KeyDown(SCAN_Z)) {
        // A burst cannot be bought on top of a running one. The power needed is well above the
        // price, so buying never uses up the last of it: 2001 leaves 1041.
        if (burst == 0 && power > BURST_MIN_POWER) {
            power -= BURST_COST;
            burst = BURST_START;
        }
    } else if (KeyDown(SCAN_RIGHT_CTRL)) {
        ThrowStone();
    }

    // A take-off has set hero_keys too, so Stand does not override the jump; bit 0 of Param also
    // holds it back.
    if (hero_keys == 0 && !(hero->Param & 1)) Stand(hero);
}

void InTheAir(Sprite* hero) {
    const bool boosted = now_ms < air_boost_until;
    const f32 speed = boosted ? BOOSTED_AIR_SPEED : AIR_SPEED;
    const f32 accel = boosted ? BOOSTED_AIR_ACCEL : AIR_ACCEL;
    if (KeyDown(SCAN_LEFT)) {
        run_speed = speed;
        hero->fXAccn = -accel;
        hero_keys = HERO_KEY_LEFT;
    } else if (KeyDown(SCAN_RIGHT)) {
        run_speed = speed;
        hero->fXAccn = accel;
        hero_keys = HERO_KEY_RIGHT;
    } else {
        // With neither key held the sideways motion stops dead instead of drifting on; run_speed
        // keeps its last value.
        hero->fXAccn = 0;
        hero->XVel = 0;
    }
}

void KeepInLevel(Sprite* hero) {
    if (hero->fXPos < LEFT_EDGE)
        hero->fXPos = LEFT_EDGE;
    else if (hero->fXPos > hero_max_x)
        hero->fXPos = hero_max_x;
    if (hero->fYPos > hero_max_y)
        hero->fYPos = hero_max_y;
    else if (hero->fYPos < TOP_EDGE)
        hero->fYPos = TOP_EDGE;
}

}  // namespace

void ControlHero() {
    if (restart_pending || DyingPhraseRunning() || game_mode != MODE_PLAY || power <= 0) return;
    hero_keys = 0;
    Sprite* hero = sprite[ZELBO];
    if (!hero || (hero->Param & 2)) return;  // bit 1: praying

    // The bonus falls in steps of 32 counts: 350 >> 5 adds 10 to the cap, 31 >> 5 adds nothing. It
    // is read before RunDownBurst, so this frame uses the count it began with.
    hero->max_x_vel = burst != 0 ? run_speed + static_cast<f32>(burst >> 5) : run_speed;
    RunDownBurst();

    if (hero->StateFlag >= STATE_STANDING)
        OnTheGround(hero);
    else if (hero->StateFlag == STATE_AIRBORNE)
        InTheAir(hero);

    KeepInLevel(hero);
}

void LookMode() {
    Sprite* hero = sprite[ZELBO];
    if (!hero) return;
    hero->Yvel = 0;
    hero->XVel = 0;
    const f32 step = LOOK_SPEED * speed_factor;
    // One direction per frame: the first held key in this chain wins, so there are no diagonals.
    if (KeyDown(SCAN_LEFT))
        hero->fXPos -= step;
    else if (KeyDown(SCAN_RIGHT))
        hero->fXPos += step;
    else if (KeyDown(SCAN_UP))
        hero->fYPos -= step;
    else if (KeyDown(SCAN_DOWN))
        hero->fYPos += step;
    // Straight into the title: a status text would be cleared again at the
    // end of this very frame.
    char position[64];
    std::snprintf(position, sizeof position, "x:%f y:%f", static_cast<double>(hero->fXPos),
                  static_cast<double>(hero->fYPos));
    SetWindowTitle(position);
}

i32 LoadHero() {
    const i32 frames = LoadSpriteBank("zelbo01m", HERO_DOT_COLOUR);
    if (frames == 0) {
        StopWithError("%s", SpriteBankError());
        return 0;
    }
    // A short bank is freed and refused before BuildAnimSets runs, so the caller sees the same 0
    // as for a failed load.
    if (frames < FRAMES_IN_SHEET) {
        StopWithError("zelbo01m.off holds %d frames; the game needs %d", frames, FRAMES_IN_SHEET);
        FreeSpriteBank();
        return 0;
    }
    BuildAnimSets();
    return frames;
}
