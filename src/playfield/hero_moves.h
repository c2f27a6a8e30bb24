// The hero's moves and the ground under every walking sprite.
#pragma once

#include "graphics/screen_rect.h"
#include "platform/types.h"

struct Sprite;

// The surface of a moving lift, written by its routine every step: record 0
// for the lift in slot 0, record 1 for the other.
struct TempColl {
    i32 active;
    i32 x1;
    f32 xvel;
    f32 yvel;
    i32 x2;
    f32 top;
};
constexpr int NUM_TEMP_COLLS = 2;
extern TempColl temp_colls[NUM_TEMP_COLLS];

// The hero's walking sequences, which the level set-ups place him with.
extern const i16 HERO_WALK_RIGHT[];
extern const i16 HERO_WALK_LEFT[];

// The behaviour routine of a lift.
void LiftRoutine(Sprite* lift);
// Remove the floor or ceiling lines inside a sprite's drawn rectangle.
void RemoveFloorLines(const ScreenRect& box);
void RemoveCeilingLines(const ScreenRect& box);

// The routine of the dying hero.
void DyingRoutine(Sprite* hero);
