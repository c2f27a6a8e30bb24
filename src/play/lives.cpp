#include "play/lives.h"

#include "core/play_area.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "graphics/scrolly_text.h"
#include "graphics/sprite_bank.h"
#include "input/input.h"
#include "platform/keys.h"
#include "play/score.h"
#include "playfield/ground.h"
#include "playfield/hero_moves.h"
#include "playfield/hero_sequences.h"
#include "playfield/pickups.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

i32 lives_blink_on = 1;
u32 lives_blink_time = 0;

namespace {

// A hero more than this far below the level's bottom has fallen out of it.
constexpr i32 FALL_OUT_MARGIN = 35;

// The dying hero floats up, free of every floor, wall and lift.
constexpr f32 DYING_MAX_UP_VEL = 4.0f;
constexpr f32 DYING_LIFT = -0.06f;
constexpr i32 DYING_PARAM = 5;

constexpr f32 OHDM_HERO_BOUND = 32.0f;
constexpr f32 OHDM_GRAVITY = 0.04f;
constexpr f32 OHDM_START_ABOVE_SAFE = 10.0f;
constexpr u32 OHDM_MESSAGE_MS = 2000;
constexpr u32 OHDM_INVINCIBLE_MS = 3000;
constexpr i32 OHDM_SCORE_COST = 1000;
constexpr i32 OHDM_SURVIVAL_POWER = 100;
constexpr u32 OHDM_SURVIVED_MS = 3500;

constexpr i32 GAUGE_X = 2;
constexpr i32 GAUGE_Y = 199;
constexpr u32 LIFE_HEAD_FRAME = 305;
constexpr i32 LIFE_HEADS_X = 2;
constexpr i32 LIFE_HEAD_STEP = 8;
constexpr i32 LIFE_HEADS_Y = 191;
constexpr u32 LIVES_BLINK_MS = 500;

// The gauge picture for each mark from the top down: power above mark i
// shows GAUGE_FRAMES[i]; at or below the lowest mark nothing is drawn.
constexpr u32 GAUGE_FRAMES[12] = {75, 72, 76, 73, 77, 74, 209, 208, 207, 206, 205, 204};

void StartDying(Sprite* hero) {
    hero->BlinkUntil = 0;
    hero->is_protected = 1;
    hero->is_active = 1;
    StopMotion(hero);
    SetAnimation(hero, SEQ_DYING);
    hero->max_up_vel = DYING_MAX_UP_VEL;
    hero->routine = DyingRoutine;
    StopHorizontal(hero);
    hero->Param = DYING_PARAM;
    hero->CollMode = 0;
    hero->fYAccn = DYING_LIFT;
    // The inventory row goes while the hero dies.
    for (Sprite* s : sprite) {
        if (s && (s->Flags & SF_INVENTORY) && (s->Flags & SF_SCREEN)) s->is_active = 0;
    }
}

}  // namespace

i32 CheckHeroAlive() {
    Sprite* hero = sprite[ZELBO];
    if (!hero) return 1;
    LayoutInventory();
    if (restart_pending || KeyDown(SCAN_F1)) return 0;
    // Falling out of the level kills whatever protects the hero.
    if (static_cast<f32>(world_height + FALL_OUT_MARGIN) < hero->fYPos) power = -1;
    if (power > 0 || hero->routine == DyingRoutine) return 1;
    StartDying(hero);
    return 1;
}

void StartOneHitDeathMode() {
    Sprite* hero = sprite[ZELBO];
    if (!hero) return;
    InitSprite(hero, safe_x, safe_y - OHDM_START_ABOVE_SAFE, OHDM_HERO_BOUND, OHDM_HERO_BOUND, SEQ_WALK_LEFT,
               nullptr, 0, 0, 0);
    hero->fGravity = OHDM_GRAVITY;
    hero->fYAccn = OHDM_GRAVITY;
    hero->DirFlag = DIR_LEFT;
    hero->CollMode = COLL_WALLS | COLL_GROUND;
    ShowMessage("One Hit Death Mode!", OHDM_MESSAGE_MS);

    hero->is_protected = 1;
    hero->InvincibleUntil = now_ms + OHDM_INVINCIBLE_MS;
    hero->Flags |= SF_OUTLINE;
    SetShieldLoop(1);
    invincibility_notice = 1;

    level_score -= OHDM_SCORE_COST;
    if (level_score < 0) level_score = 0;
}

void DrawPowerGauge() {
    if (power > OHDM_SURVIVAL_POWER && ohdm_active == 1) {
        ShowMessage("You have survived One Hit Death Mode!", OHDM_SURVIVED_MS);
        PlayTableSound(sprite[ZELBO], FindSoundIndex("Drumwhee"));
        ohdm_active = 0;
    }
    const i32 frame = PowerGaugeFrame(power);
    if (frame >= 0) DrawSprite(static_cast<u32>(frame), GAUGE_X, GAUGE_Y, nullptr);
}

i32 PowerGaugeFrame(i32 value) {
    for (int i = 11; i >= 0; i--)
        if (value > power_marks[i]) return static_cast<i32>(GAUGE_FRAMES[i]);
    return -1;
}

void DrawLives() {
    if (power <= 0) return;
    if (ohdm_active) {
        if (now_ms > lives_blink_time + LIVES_BLINK_MS) {
            lives_blink_on = !lives_blink_on;
            lives_blink_time = now_ms;
        }
        if (!lives_blink_on) return;
    }
    // Heads placed a frame's width past the right edge would only be
    // clipped away: a game with thousands of lives draws the screenful.
    const i32 on_screen = (screen_width + MAX_FRAME_WIDTH - LIFE_HEADS_X) / LIFE_HEAD_STEP + 1;
    for (i32 i = 0; i < lives && i < on_screen; i++)
        DrawSprite(LIFE_HEAD_FRAME, LIFE_HEADS_X + LIFE_HEAD_STEP * i, LIFE_HEADS_Y, nullptr);
}
