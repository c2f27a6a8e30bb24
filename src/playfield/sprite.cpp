/*
 * Keeps the table of sprite records and the basic operations on one record: setting it up,
 * starting an animation, stopping it and moving it. ResetSprites has to run first, because the
 * table starts out as null pointers. InitSprite or InitStaticSprite then fills a record for use.
 * In the per-frame step ApplyAcceleration settles the speed before ApplyVelocity turns it into a
 * change of position.
 */
#include "playfield/sprite.h"

#include <cstdlib>
#include <cstring>

#include "core/frame_timing.h"
#include "core/messages.h"
#include "core/play_state.h"
#include "graphics/backdrop.h"
#include "platform/clock.h"

Sprite* sprite[MAX_SPRITES];
i16 num_sprites = 0;
i32 stepping_slot = -1;
f32 hero_x = 0;
f32 hero_y = 0;
i32 far_planes_on = 0;

void ResetSprites() {
    for (Sprite*& s : sprite) {
        // The records are made once and reused for the whole run.
        if (!s) s = static_cast<Sprite*>(std::calloc(1, sizeof(Sprite)));
        if (!s) {
            RequestQuit("Sprite memory error");
            return;
        }
        *s = Sprite{};
        // Zero would count as a sound index, so a cleared record needs -1 to stay silent.
        s->TouchSound = -1;
    }
    far_planes_on = 0;
}

// Takes the first (frame, ticks) pair here and leaves AnimPtr at the second for the step to read.
// A first pair of 240 ticks lasts 240 * 14 = 3360 ms; it gets no jitter.
void SetAnimation(Sprite* s, const i16* sequence) {
    s->AnimBase = sequence;
    s->AnimPtr = sequence + 2;
    s->AnimFrame = sequence[0];
    s->NumFrames = sequence[1];
    s->AnimTime = timeGetTime() + static_cast<u32>(s->NumFrames) * ANIM_TICK_MS;
    s->AnimLoops = 0;
    s->Flags &= ~SF_FROZEN;
}

void InitSprite(Sprite* s, f32 x, f32 y, f32 max_x, f32 max_y, const i16* sequence, SpriteRoutine routine,
                u32 flags, i32 plane, i32 points) {
    if (!s) return;
    *s = Sprite{};
    s->TouchSound = -1;
    s->fXPos = x;
    s->fYPos = y;
    s->lXAnchor = static_cast<i32>(x);
    s->lYAnchor = static_cast<i32>(y);
    s->fLastX = x;
    s->fLastY = y;
    s->max_x_vel = max_x;
    s->max_up_vel = max_y;
    s->max_down_vel = max_y;
    if (sequence) SetAnimation(s, sequence);
    s->routine = routine;
    if (x >= 0) s->is_active = 1;  // a negative x places a sprite asleep
    // Assigned after SetAnimation, which clears SF_FROZEN, so a caller's frozen flag survives.
    s->Flags = flags | SF_PLACED;
    s->Plane = plane;
    s->Points = points;
    s->fYAngleStep = 1.0f;
    s->fXAngleStep = 1.0f;
}

void InitStaticSprite(Sprite* s, f32 x, f32 y, i32 x_range, i32 y_range, i16 frame, SpriteRoutine routine,
                      u32 flags, i32 plane, i32 points) {
    if (!s) return;
    InitSprite(s, x, y, 0, 0, nullptr, routine, flags, plane, points);
    s->lXAnchor = static_cast<i32>(x);
    s->lYAnchor = static_cast<i32>(y);
    s->lXRange = x_range;
    s->lYRange = y_range;
    s->AnimFrame = frame;
    s->Flags |= SF_PLACED | SF_NOMOVE | SF_FROZEN;
}

void StopHorizontal(Sprite* s) {
    s->fXAccn = 0;
    s->XVel = 0;
}

void StopVertical(Sprite* s) {
    s->fYAccn = 0;
    s->Yvel = 0;
    s->fYCarry = 0;
    s->last_y_movemnt = 0;
}

void StopMotion(Sprite* s) {
    StopHorizontal(s);
    StopVertical(s);
}

void ApplyAcceleration(Sprite* s) {
    const f32 f = speed_factor;
    s->XVel += f * s->fXAccn;
    // At zero speed DirFlag keeps its value, so a sprite that stops goes on facing the same way.
    if (s->XVel > 0)
        s->DirFlag = DIR_RIGHT;
    else if (s->XVel < 0)
        s->DirFlag = DIR_LEFT;
    if (s->XVel > s->max_x_vel)
        s->XVel = s->max_x_vel;
    else if (s->XVel < -s->max_x_vel)
        s->XVel = -s->max_x_vel;

    s->Yvel += f * s->fYAccn;
    if (s->Yvel > s->max_down_vel)
        s->Yvel = s->max_down_vel;
    else if (s->Yvel < -s->max_up_vel)
        s->Yvel = -s->max_up_vel;
}

void ApplyVelocity(Sprite* s) {
    const f32 f = speed_factor;
    const f32 dx = f * s->XVel;
    s->fXPos += dx;
    s->last_x_movement = dx;
    // The carry joins the move but not Yvel, so the speed limits do not touch it and it does not
    // build up: Yvel 0, carry -2 and factor 1.5 move the sprite by -3.
    const f32 dy = (s->Yvel + s->fYCarry) * f;
    s->fYPos += dy;
    s->last_y_movemnt = dy;
}
