// The green book and the salat that ends a level, the level banner, and the
// quiz tokens the levels place.
#include "playfield/salat.h"

#include "core/frame_timing.h"
#include "core/options.h"
#include "core/play_state.h"
#include "core/state.h"
#include "playfield/enemies.h"
#include "playfield/ground.h"
#include "playfield/hero_sequences.h"
#include "playfield/object_sequences.h"
#include "playfield/pickups.h"
#include "playfield/sine_table.h"
#include "playfield/sprite.h"
#include "playfield/title_pictures.h"
#include "sound/sound.h"

i32 level_complete = 0;
i32 level_title_slot = 0;
u32 salat_points_time = 0;

i32 quiz_token_slots[NUM_QUIZ_TOKENS] = {};

namespace {

// Param 3 is odd, so Stand leaves the praying hero alone, and has bit 1,
// so the keyboard control does too.
constexpr i32 PRAYING_PARAM = 3;
// A mark kept in the hero's Price: TouchBook sets Price to 0 when the prayer starts, and
// SalatRoutine stores this value once the salaam has been said.
constexpr i32 SALAAM_SAID = 55;
constexpr i16 SALAAM_RIGHT_FRAME = 66;
constexpr u32 SALAT_POINTS_MS = 500;
constexpr i32 SALAT_POINTS = 50;

constexpr f32 BANNER_START_X = 240;
constexpr f32 BANNER_START_Y = -40;
constexpr i32 BANNER_SWING = 80;
constexpr f32 BANNER_MIDDLE_Y = 120;
constexpr f32 BANNER_FALL_SPEED = 2;
constexpr i32 BANNER_SWING_TICKS = 8;
constexpr i32 BANNER_SWING_SHRINK = 2;
constexpr i32 BANNER_LEAVE_SWING = 32;
constexpr f32 BANNER_LEAVE_SPEED = 2;
constexpr f32 BANNER_EXTRA_SPEED = 4;
constexpr f32 BANNER_GONE_X = -200;
constexpr i32 BANNER_FALLING = 0;
constexpr i32 BANNER_SWINGING = 1;
constexpr i32 BANNER_LEAVING = 2;

constexpr i32 TOKEN_FRAME = 305;
constexpr i32 TOKEN_FLOOR = 191;
constexpr i32 TOKEN_STEP_X = 8;
constexpr i32 TOKEN_FIRST_X = 2;

}  // namespace

void TouchBook(Sprite* book) {
    Sprite* hero = sprite[ZELBO];
    if (EnemiesLeft > 0 || !bucket_taken || !hero) return;
    // Touches can go on while he prays; without this test each one would start the prayer over.
    if (hero->AnimBase == SEQ_SALAT || hero->StateFlag != STATE_STANDING) return;

    StopMotion(hero);
    if (skip_salat) {
        // With the prayer skipped the level is complete at once; otherwise SalatRoutine sets the
        // flag when the sequence reaches its cue.
        level_complete = 1;
    } else {
        SetAnimation(hero, SEQ_SALAT);
        SetDrumVolume(0);
        hero->routine = SalatRoutine;
        SayPhrase(book, "Takbir");
        hero->Price = 0;
    }
    hero->is_protected = 1;
    hero->Param = PRAYING_PARAM;
    CollectItem(book);
}

void SalatRoutine(Sprite* hero) {
    // Pays 50 points at most once in 500 ms, whatever the frame rate. The unsigned difference
    // stays right when the millisecond clock wraps round.
    if (now_ms - salat_points_time > SALAT_POINTS_MS) {
        level_score += SALAT_POINTS;
        salat_points_time = now_ms;
    }
    hero->BlinkUntil = 0;
    hero->is_protected = 1;
    // The frame stays up over several calls, so the mark in Price keeps the phrase from starting
    // again on each of them.
    if (hero->AnimFrame == SALAAM_RIGHT_FRAME && hero->Price != SALAAM_SAID) {
        SayPhrase(hero, "Salaamx2");
        hero->Price = SALAAM_SAID;
    }
    // The cue is the length in ticks of the current sequence entry. An earlier entry of SEQ_SALAT
    // with the same length would end the level too soon.
    if (hero->NumFrames == SALAT_LEVEL_DONE_CUE) level_complete = 1;
}

void TitleBanner(i32 level) {
    Sprite* banner = PlacedSprite(level_title_slot);
    if (banner && attempt == 0 && level >= 0 && level < NUM_LEVELS) {
        InitSprite(banner, BANNER_START_X, BANNER_START_Y, 0, 0, SEQ_LEVEL_BANNERS[level], BannerRoutine, SF_SCREEN, -2, 0);
        // The swing is set after InitSprite, which was given a range of 0. BannerRoutine uses it
        // both for the height where the fall stops and for the swing itself.
        banner->lYRange = BANNER_SWING;
        banner->is_active = 1;
    }
    SayPhrase(sprite[ZELBO], "Bismi");
}

// Falls in, swings about the middle of the screen with a shrinking swing,
// then flies off to the left.
void BannerRoutine(Sprite* banner) {
    const f32 f = speed_factor;
    if (banner->Param == BANNER_FALLING) {
        // The fall ends at the top of the swing, 120 - 80 = 40. From -40 that is 80 px, or 40
        // frames at a speed_factor of 1.
        if (banner->fYPos < BANNER_MIDDLE_Y - static_cast<f32>(banner->lYRange))
            banner->fYPos += BANNER_FALL_SPEED * f;
        else
            banner->Param = BANNER_SWINGING;
        return;
    }
    banner->fYPos = BANNER_MIDDLE_Y + static_cast<f32>(banner->lYRange) * SineOfDegrees(banner->fYAngle);
    // The swing shrinks by 2 on every ninth frame, counted in frames and not scaled by
    // speed_factor. From 80 it takes 25 steps to get below 32, about 225 frames.
    if (++banner->Ticks > BANNER_SWING_TICKS) {
        banner->Ticks = 0;
        banner->lYRange -= BANNER_SWING_SHRINK;
    }
    if (banner->lYRange < BANNER_LEAVE_SWING) {
        banner->Param = BANNER_LEAVING;
        banner->XVel = -BANNER_LEAVE_SPEED * f;
    }
    banner->fYAngle += 2 * f * banner->fYAngleStep;
    if (banner->fYAngle >= 360) banner->fYAngle = 0;

    if (banner->Param == BANNER_LEAVING) {
        // This comes on top of XVel, set above.
        banner->fXPos -= BANNER_EXTRA_SPEED * f;
        if (banner->fXPos < BANNER_GONE_X) banner->is_active = 0;
    }
}

// A token without a sprite is recorded as 0. The slot does not advance then, so the tokens after
// it end up as 0 as well, and the returned slot counts just those placed.
i32 PlaceQuizTokens(i32 first_slot) {
    i32 slot = first_slot;
    for (i32& token : quiz_token_slots) {
        Sprite* s = PlacedSprite(slot);
        if (!s) {
            token = 0;
            continue;
        }
        InitStaticSprite(s, 0, 0, 0, 0, TOKEN_FRAME, TokenFallRoutine, SF_SCREEN, -1, 0);
        s->is_active = 0;
        token = slot++;
    }
    return slot;
}

// A token drops in steps of 2 px a frame and stays on the status row.
void TokenFallRoutine(Sprite* token) {
    token->fYPos += 2;
    // The routine keeps running after the landing: a resting token is moved to 193 and put back at
    // 191 on each call, so the clamp must stay.
    if (static_cast<i32>(token->fYPos) >= TOKEN_FLOOR) {
        token->fYPos = TOKEN_FLOOR;
        StopMotion(token);
    }
}

void ShowQuizToken(i32 on) {
    for (i32 i = 0; i < NUM_QUIZ_TOKENS; i++) {
        Sprite* token = PlacedSprite(quiz_token_slots[i]);
        if (!token) continue;
        if (!on) {
            token->is_active = 0;
            continue;
        }
        // Tokens already showing are passed over, and the return below ends the call after one new
        // token. Token 3 lands at x 8 * 3 + 2 = 26.
        if (token->is_active) continue;
        token->fXPos = static_cast<f32>(TOKEN_STEP_X * i + TOKEN_FIRST_X);
        token->fYPos = 0;
        token->Yvel = 1.0f;
        token->is_active = 1;
        return;
    }
}
