// The sprite: the one record for everything that moves or can be touched on
// the play field, the fixed table of 256 of them, and the per-frame step.
#pragma once

#include "graphics/screen_rect.h"
#include "platform/types.h"

struct Sprite;
using SpriteRoutine = void (*)(Sprite* sprite);
using SpriteShotHandler = void (*)(Sprite* sprite, Sprite* stone);

constexpr int MAX_SPRITES = 256;
constexpr u32 ANIM_TICK_MS = 14;  // one unit of a sequence entry's duration

// Fixed slots.
constexpr int ZELBO = 8;               // the hero
constexpr int FLOATING_SCORE_SLOT = 11;
constexpr int PROBE_SLOT = 13;         // the sprite ProbeTouchPass tests (the thief)
constexpr int COIN_ICON_SLOT = 31;

// Flags bits.
constexpr u32 SF_PICKUP = 0x1;          // a coin waiting to be collected
constexpr u32 SF_SCREEN = 0x2;          // position in screen pixels, not scrolled
constexpr u32 SF_NOMOVE = 0x4;          // the step skips acceleration and position
constexpr u32 SF_FROZEN = 0x8;          // the animation does not advance
constexpr u32 SF_PLACED = 0x10;         // set by InitSprite; nothing reads it
constexpr u32 SF_INVENTORY = 0x20;      // sits in the inventory row
constexpr u32 SF_STOLEN = 0x40;         // taken by the thief
constexpr u32 SF_COUNTED = 0x80;        // an enemy EnemiesLeft counts until it dies
constexpr u32 SF_JITTER = 0x100000;     // entry durations get a random offset
constexpr u32 SF_JITTER_BOUNDED = 0x200000;  // TimeDrift, not chance, picks the offset's sign
constexpr u32 SF_OUTLINE = 0x800000;    // drawn with a coloured rim first
constexpr u32 SF_SILENT_COLLECT = 0x1000000;
constexpr u32 SF_SILENT_TOUCH = 0x2000000;

// Sequence codes (ANIM_*): a sequence (SEQ_*) is pairs of (frame, ticks); a
// negative first word is one of these.
constexpr i16 ANIM_WRAP = -1;    // back to the first entry
constexpr i16 ANIM_END = -2;     // nothing drawn; routines watch for it
constexpr i16 ANIM_END_2 = -3;
constexpr i16 ANIM_BLANK = -4;   // hidden for the entry's duration
constexpr i16 ANIM_FINISH = -5;  // the sprite becomes inactive
constexpr i16 ANIM_FINISH_2 = -6;
constexpr i16 ANIM_STOP = -7;    // never advances again; no duration word

// DirFlag values.
constexpr i32 DIR_RIGHT = 8;
constexpr i32 DIR_LEFT = 4;

struct Sprite {
    i32 is_active;  // 1 drawn, -1 active but hidden, 0 inactive
    f32 fXAccn;
    f32 fYAccn;
    f32 XVel;
    f32 Yvel;  // downward positive
    f32 fXPos;  // world x of the frame's handle
    f32 fYPos;  // world y of the frame's bottom edge
    f32 last_x_movement;
    f32 last_y_movemnt;
    f32 fGravity;
    f32 max_x_vel;
    f32 max_up_vel;
    f32 max_down_vel;
    f32 fYCarry;  // vertical speed of the lift being ridden
    const i16* AnimBase;
    const i16* AnimPtr;
    i16 AnimFrame;
    i16 NumFrames;
    i32 causes_trouble;  // power a touch costs the hero; negative for food
    i32 HitPoints;
    i32 is_protected;
    u32 BlinkUntil;
    u32 InvincibleUntil;
    u32 LastBlink;
    i32 CollFlag;
    i32 StateFlag;
    i32 DirFlag;
    i32 AnimLoops;
    i32 Param;  // 9999 = dying
    i16 AnimCount;
    i32 MoveCount;
    i32 lXAnchor;
    i32 lYAnchor;
    i32 lXRange;
    i32 lYRange;
    i32 Ticks;
    f32 fDivCount;
    f32 fDivPeriod;
    f32 fYAngle;  // degrees, 0 <= angle < 360
    f32 fYAngleStep;
    f32 fXAngle;
    f32 fXAngleStep;
    SpriteRoutine routine;
    u32 AnimTime;  // when the current entry ends
    u32 Flags;
    i32 Plane;  // 13 (farthest) .. -3 (nearest)
    i32 Points;
    ScreenRect ScreenBox;  // as last drawn
    SpriteRoutine on_touch;
    SpriteRoutine on_hit;
    SpriteShotHandler on_shot;
    u32 WakeTime;
    SpriteRoutine on_wake;
    f32 fLastX;
    f32 fLastY;
    i32 Target;
    i32 Price;
    i32 TouchSound;  // -1 = none
    i32 CollMode;
    u32 TimeDrift;
    const i16* const* AnimSet;
};

extern Sprite* sprite[MAX_SPRITES];
extern i16 num_sprites;     // slots in use from 0 upward
extern i32 stepping_slot;   // the slot StepSprites is stepping, -1 outside it
// The hero's position after this frame's step, for routines that watch him.
extern f32 hero_x;
extern f32 hero_y;
// Planes 13 to 4 are drawn (the final scene).
extern i32 far_planes_on;

// The colour of the invincibility outline, moving between low and high.
struct OutlineColourCycle {
    u8 low;
    u8 current;
    u8 high;
    i32 period;
    i32 counter;
    i32 step;
};
extern OutlineColourCycle outline_cycle;

// Allocates the records on first use and clears every one.
void ResetSprites();
void InitSprite(Sprite* s, f32 x, f32 y, f32 max_x, f32 max_y, const i16* sequence, SpriteRoutine routine,
                u32 flags, i32 plane, i32 points);
void InitStaticSprite(Sprite* s, f32 x, f32 y, i32 x_range, i32 y_range, i16 frame, SpriteRoutine routine,
                      u32 flags, i32 plane, i32 points);
void SetAnimation(Sprite* s, const i16* sequence);

void StopHorizontal(Sprite* s);
void StopVertical(Sprite* s);
void StopMotion(Sprite* s);

void StepSprites();
void StepSprite(Sprite* s, u32 now);
void ApplyAcceleration(Sprite* s);
void ApplyVelocity(Sprite* s);

// Percentages are clamped to 100, the drift limit to 2000 ms.
void SetFrameJitter(u32 min_percent, u32 max_percent, u32 drift_limit);

void StartBlink(Sprite* s, u32 ms);
// A hurt hero blinks for this long and cannot be hurt again meanwhile; his
// first blink toggle comes at once.
constexpr u32 HURT_BLINK_MS = 1500;
constexpr u32 HURT_FIRST_TOGGLE_MS = 375;
void HurtHero(Sprite* s);
// The floating score in slot 11; -1 shows the bonus picture and scores nothing.
void AwardPoints(Sprite* at, i32 points);

void DrawPlane(i32 plane);
// The same for planes `first` down to `last` in that order, in one pass
// over the slots.
void DrawPlanes(i32 first, i32 last);
// One move of the outline colour, once per play-field update.
void StepOutlineColour();
void HeroTouchPass();
void ProbeTouchPass(i32 skip_slot);

void BobRoutine(Sprite* s);
