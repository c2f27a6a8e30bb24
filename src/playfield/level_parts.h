// The pieces the level set-ups are built from: each places one object of a
// kind in a given slot.
#pragma once

#include "platform/types.h"

struct Sprite;
using SpriteRoutine = void (*)(Sprite* sprite);

// The start of every set-up: the level's coins, a cleared sprite table and
// no recorded slots.
void BeginLevel(const i16 (&coins)[16][4]);
// Every sprite record cleared, every slot and pool a level recorded
// forgotten and the enemies' state reset: a level or the final scene starts
// clean.
void ClearPlayField();

void PlaceKey(f32 x, f32 y);
void PlaceBucket(f32 x, f32 y);
// The hero facing right (THE WAREHOUSE) or left, with his bounds.
void PlaceHeroRight(f32 x, f32 y, f32 max_x, f32 max_up, f32 max_down);
void PlaceHeroLeft(f32 x, f32 y);
void PlaceLift(i32 slot, f32 x, f32 y, i32 y_range, f32 yvel, f32 bound, i32 plane);
void PlaceWatcher(f32 x, f32 y, i32 plane);

struct SwooperSpec {
    i32 slot;
    i32 x;
    i32 y;
    i32 x_range;
    i32 y_range;
    f32 bound;  // 0 leaves the default bounds
    f32 div_period;
    i32 causes_trouble;
    i32 hit_points;
    i32 points;
    SpriteRoutine on_touch;
    i32 plane;
};
Sprite* PlaceSwooper(const SwooperSpec& def);

// A balloon that only gives points when popped.
void PlacePointsBalloon(i32 slot, f32 x, f32 y, i32 amplitude, i16 frame, f32 angle_step, i32 points);
// A spring waiting, hidden, for its green balloon.
void PlaceHiddenSpring(i32 slot, f32 x, f32 y, int spring);
void PlaceShieldBalloon(i32 slot, i32 x, i32 y, i32 amplitude);
void PlaceLiftBalloon(i32 slot, i32 x, i32 y, i32 amplitude);
void PlaceBoost(i32 slot, i32 x, i32 y);
void PlaceMadeTarget(i32 slot, i32 x, i32 y);
// A target without sound or bobbing (THE WAREHOUSE, THE SOUK).
void PlaceTarget(i32 slot, f32 x, f32 y);
void PlaceItem(i32 slot, f32 x, f32 y, i32 plane);

struct ShopSpec {
    i16 frame;
    i32 plane;
    i32 price;
    i32 food;
    i32 points;
    const char* sound;  // null: none
    u32 flags;
    SpriteRoutine handler;
    i32 retry_ms;
};
void PlaceShopItem(i32 slot, f32 x, f32 y, const ShopSpec& def);

void PlaceDoor(i32 slot, f32 x, f32 y, i16 closed_frame, i16 open_frame);
void PlaceBook(i32 slot, f32 x, f32 y);
// Records the banner's slot and, on a level's first attempt, lets it fly in.
void PlaceBanner(i32 slot, i32 level);
// A piece of scenery without behaviour.
void PlaceBlock(i32 slot, f32 x, f32 y, i16 frame, i32 plane);
