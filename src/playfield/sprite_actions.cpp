// Small shared actions of the behaviour routines: blinking, hurting the
// hero, the floating score and bobbing.
#include "core/frame_timing.h"
#include "core/play_state.h"
#include "core/state.h"
#include "playfield/frame_numbers.h"
#include "playfield/sine_table.h"
#include "playfield/sprite.h"

namespace {

// The twelve score pictures end here: 6000 / 500 - 1 = 11, the last row before the bonus.
constexpr i32 MOST_POINTS = 6000;
constexpr i32 BONUS_POPUP = -1;
constexpr i16 POPUP_TICKS = 240;

// The score popups: one picture for each of 500, 1000 .. 6000, then the
// bonus picture of the balloons.

constexpr i16 POPUP_SEQUENCES[13][4] = {
    {FRAME_FIRST_POPUP + 0, POPUP_TICKS, ANIM_FINISH, 0},  {FRAME_FIRST_POPUP + 1, POPUP_TICKS, ANIM_FINISH, 0},
    {FRAME_FIRST_POPUP + 2, POPUP_TICKS, ANIM_FINISH, 0},  {FRAME_FIRST_POPUP + 3, POPUP_TICKS, ANIM_FINISH, 0},
    {FRAME_FIRST_POPUP + 4, POPUP_TICKS, ANIM_FINISH, 0},  {FRAME_FIRST_POPUP + 5, POPUP_TICKS, ANIM_FINISH, 0},
    {FRAME_FIRST_POPUP + 6, POPUP_TICKS, ANIM_FINISH, 0},  {FRAME_FIRST_POPUP + 7, POPUP_TICKS, ANIM_FINISH, 0},
    {FRAME_FIRST_POPUP + 8, POPUP_TICKS, ANIM_FINISH, 0},  {FRAME_FIRST_POPUP + 9, POPUP_TICKS, ANIM_FINISH, 0},
    {FRAME_FIRST_POPUP + 10, POPUP_TICKS, ANIM_FINISH, 0}, {FRAME_FIRST_POPUP + 11, POPUP_TICKS, ANIM_FINISH, 0},
    {FRAME_BONUS_POPUP, POPUP_TICKS, ANIM_FINISH, 0},
};
constexpr int BONUS_SEQUENCE = 12;

}  // namespace

// Setting LastBlink back by the whole ms makes a blink longer than the 200 ms toggle interval flip
// the sprite on its next step. UpdateBlinking lifts the protection once BlinkUntil is reached.
void StartBlink(Sprite* s, u32 ms) {
    s->BlinkUntil = now_ms + ms;
    s->LastBlink = now_ms - ms;
    s->is_protected = 1;
}

void HurtHero(Sprite* s) {
    Sprite* hero = sprite[ZELBO];
    // A touch repeats for as long as the boxes overlap; the protection set below keeps one contact
    // from draining power every frame.
    if (!s || !hero || s->causes_trouble == 0 || hero->is_protected) return;
    power -= s->causes_trouble;
    hero->BlinkUntil = now_ms + HURT_BLINK_MS;
    hero->LastBlink = now_ms - HURT_FIRST_TOGGLE_MS;
    hero->is_protected = 1;
}

void AwardPoints(Sprite* at, i32 points) {
    Sprite* popup = sprite[FLOATING_SCORE_SLOT];
    if (!at || !popup) return;
    if (points > MOST_POINTS) points = MOST_POINTS;

    f32 x = at->fXPos;
    int sequence;
    if (points == BONUS_POPUP) {
        sequence = BONUS_SEQUENCE;
        x += 20;
    } else {
        // Only the multiples of 500 have pictures; anything else counts as 500.
        if (points < 500 || points % 500 != 0) points = 500;
        // 1500 gives row 2; 7000 was cut to 6000 and gives row 11; 750 became 500 and gives row 0.
        sequence = points / 500 - 1;
    }

    // All awards share one popup record, so a new one replaces a score still on show and restarts
    // its 3360 ms.
    SetAnimation(popup, POPUP_SEQUENCES[sequence]);
    popup->fXPos = x;
    popup->fYPos = at->fYPos > 50 ? at->fYPos : 50;
    popup->lXAnchor = static_cast<i32>(popup->fXPos);
    popup->lYAnchor = static_cast<i32>(popup->fYPos);
    popup->lXRange = 50;
    popup->lYRange = 20;
    popup->fYAngleStep = 1.0f;  // the angle itself carries on from the last popup
    popup->fDivCount = 0;
    popup->fDivPeriod = 3.0f;
    popup->routine = BobRoutine;
    popup->is_active = 1;
    popup->Plane = -1;

    // Adds the adjusted value, so the score agrees with the picture: an award of 750 shows and
    // adds 500.
    if (points != BONUS_POPUP) level_score += points;
}

// The height is worked out afresh from the anchor each time, so the bobbing does not drift. The
// popup's range of 20 swings it 20 units to either side.
void BobRoutine(Sprite* s) {
    s->fYPos = static_cast<f32>(s->lYAnchor) + static_cast<f32>(s->lYRange) * SineOfDegrees(s->fYAngle);
    s->fYAngle += speed_factor * s->fYAngleStep;
    // Any overshoot is dropped: 359.5 plus a step of 1 becomes 0, not 0.5.
    if (s->fYAngle >= 360) s->fYAngle = 0;
}
