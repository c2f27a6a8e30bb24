// Walking, standing, jumping and falling, and the dying hero.
#include "playfield/hero_moves.h"

#include "core/play_state.h"
#include "core/state.h"
#include "playfield/frame_numbers.h"
#include "playfield/ground.h"
#include "playfield/hero_sequences.h"
#include "playfield/salat.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

u32 dying_phrase_time = 0;
i32 dying_phrase_done = 0;
i32 death_count = 0;
u32 air_boost_until = 0;

namespace {

constexpr f32 WALK_ACCEL = 0.02f;

// Jump timing, in ticks since the take-off.
constexpr f32 WINDUP_TICKS = 9;
constexpr f32 LAUNCH_TICKS = 33;
constexpr f32 LAUNCH_SPEED = -4.8f;
constexpr f32 JUMP_GRAVITY = 0.12f;
constexpr f32 SPRING_GRAVITY = 0.07f;
constexpr f32 HEAVY_GRAVITY = 0.26f;
constexpr f32 FALL_GRAVITY = 0.12f;

constexpr i32 DYING_PHRASE_HEIGHT = 20;  // the phrase starts once the hero floats above this
constexpr u32 DYING_PHRASE_MS = 2500;
constexpr f32 PHRASE_PICTURE_X = 160;
constexpr f32 PHRASE_PICTURE_Y = 120;
constexpr i32 PHRASE_PICTURE_PLANE = -2;

bool FacingLeft(const Sprite* s) { return s->DirFlag == DIR_LEFT; }

// Starts a sequence unless it already runs.
void Play(Sprite* s, const i16* sequence) {
    if (s->AnimBase != sequence) SetAnimation(s, sequence);
}

void Jump(Sprite* hero, i32 direction) {
    if (hero->StateFlag <= STATE_AIRBORNE) return;
    jump_ticks = 0;
    hero->routine = HeroJumpRoutine;
    hero->StateFlag = STATE_PREPARING_JUMP;
    hero->DirFlag = direction;
}

void Launch(Sprite* hero, const i16* sequence) {
    SetAnimation(hero, sequence);
    hero->StateFlag = STATE_AIRBORNE;
    hero->fXAccn = 0;
    hero->Yvel = LAUNCH_SPEED;
    if (now_ms < spring_until)
        hero->fYAccn = SPRING_GRAVITY;
    else
        hero->fYAccn = surface_heavy ? HEAVY_GRAVITY : JUMP_GRAVITY;
}

}  // namespace

void WalkLeft(Sprite* hero) {
    if (hero->AnimBase == SEQ_WALK_LEFT) return;
    hero->fXAccn = -WALK_ACCEL;
    // Turning round: the walk starts once the hero moves the new way.
    if (hero->DirFlag == DIR_LEFT) SetAnimation(hero, SEQ_WALK_LEFT);
}

void WalkRight(Sprite* hero) {
    if (hero->AnimBase == SEQ_WALK_RIGHT) return;
    hero->fXAccn = WALK_ACCEL;
    if (hero->DirFlag == DIR_RIGHT) SetAnimation(hero, SEQ_WALK_RIGHT);
}

void StandRoutine(Sprite*) {}

void Stand(Sprite* hero) {
    if (hero->Param & 1) return;  // praying
    StopHorizontal(hero);
    if (hero->AnimFrame == 23)
        hero->DirFlag = DIR_RIGHT;
    else if (hero->AnimFrame == 24)
        hero->DirFlag = DIR_LEFT;
    hero->routine = StandRoutine;
    Play(hero, FacingLeft(hero) ? SEQ_STAND_LEFT : SEQ_STAND_RIGHT);
}

void JumpRight(Sprite* hero) { Jump(hero, DIR_RIGHT); }
void JumpLeft(Sprite* hero) { Jump(hero, DIR_LEFT); }

void StartFall(Sprite* hero) {
    Play(hero, FacingLeft(hero) ? SEQ_FALL_LEFT : SEQ_FALL_RIGHT);
    StopMotion(hero);
    hero->fYAccn = FALL_GRAVITY;
    hero->routine = HeroJumpRoutine;
    hero->StateFlag = STATE_AIRBORNE;
}

void HeroJumpRoutine(Sprite* hero) {
    if (hero->StateFlag >= STATE_STANDING) {
        Stand(hero);
        return;
    }
    const bool left = FacingLeft(hero);
    if (hero->Yvel > 0) {
        Play(hero, left ? SEQ_FALLING_LEFT : SEQ_FALLING_RIGHT);
        return;
    }
    if (jump_ticks < WINDUP_TICKS) {
        Play(hero, left ? SEQ_WINDUP_LEFT : SEQ_WINDUP_RIGHT);
    } else if (hero->StateFlag == STATE_PREPARING_JUMP) {
        // Once the wind-up is over the hero takes off, however long the
        // frame was: a frame longer than the launch window must not skip
        // it. Only a hero still on the ground launches: one stopped by a
        // ceiling early in the jump falls instead of taking off again.
        Launch(hero, left ? SEQ_LAUNCH_LEFT : SEQ_LAUNCH_RIGHT);
    } else if (jump_ticks >= LAUNCH_TICKS) {
        Play(hero, left ? SEQ_RISING_LEFT : SEQ_RISING_RIGHT);
    }
}

bool DyingPhraseRunning() { return dying_phrase_time != 0 && !dying_phrase_done; }

void DyingRoutine(Sprite* hero) {
    if (static_cast<i32>(hero->fYPos) >= DYING_PHRASE_HEIGHT || restart_pending) return;

    if (dying_phrase_time == 0) {
        const bool even = death_count % 2 == 0;
        death_count++;
        dying_phrase_done = 0;
        SayPhrase(hero, even ? "Subhan" : "Takbir");
        // Slot 0 is a lift, never the title: 0 means the level has none.
        const bool has_slot = level_title_slot > 0 && level_title_slot < MAX_SPRITES;
        if (Sprite* picture = has_slot ? sprite[level_title_slot] : nullptr) {
            InitStaticSprite(picture, PHRASE_PICTURE_X, PHRASE_PICTURE_Y, 0, 0, even ? FRAME_SUBHAN : FRAME_TAKBIR,
                             nullptr, SF_SCREEN, PHRASE_PICTURE_PLANE, 0);
            picture->is_active = 1;
        }
        // Never 0, which means "not started".
        dying_phrase_time = now_ms ? now_ms : 1;
        hero->Flags &= ~SF_OUTLINE;
        return;
    }

    if (now_ms - dying_phrase_time > DYING_PHRASE_MS) {
        dying_phrase_done = 1;
        SetShieldLoop(0);
        dying_phrase_time = 0;
        hero->CollMode = 0;
        if (!infinite_lives) lives--;
        restart_pending = 1;
    }
}
