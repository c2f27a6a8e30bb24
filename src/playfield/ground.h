// Sprites meeting the level: walls, floors, ceilings and the two lifts,
// and removing pieces of floor and ceiling during play.
#pragma once

#include "graphics/screen_rect.h"
#include "platform/types.h"

struct Sprite;

// Movement states of a map-colliding sprite (StateFlag).
constexpr i32 STATE_PREPARING_JUMP = 1;  // the hero's wind-up: floors do not catch it
constexpr i32 STATE_AIRBORNE = 2;
constexpr i32 STATE_STANDING = 64;
constexpr i32 STATE_RIDING = 65;

// Last contact with the map (CollFlag).
constexpr i32 CONTACT_CEILING = 3;
constexpr i32 CONTACT_FLOOR = 4;

// CollMode bits.
constexpr i32 COLL_WALLS = 1;
constexpr i32 COLL_GROUND = 2;

// Line values: flags above the 12 coordinate bits.
constexpr u16 LINE_POSITION_MASK = 0xFFF;
constexpr u16 LINE_LOW = 0x8000;    // floor: no jump, stones fly level
constexpr u16 LINE_HEAVY = 0x4000;  // floor: heavier jumps
constexpr u16 LINE_DOOR = 0x8000;   // wall: blocks until the key is taken
constexpr u16 LINE_REMOVED = 10000;

extern i32 key_taken;      // the level's key was collected: doors let the hero through
extern i32 surface_low;    // the floor the hero last landed on is low
extern i32 surface_heavy;  // ... or heavy
extern f32 safe_x;         // where the hero last stood on a floor
extern f32 safe_y;
extern u32 spring_until;   // end of the spring jump
extern f32 jump_ticks;     // ticks since the hero's take-off

// A lift's standing surface, written by its routine every step.
struct LiftRecord {
    i32 active;
    i32 x1;
    f32 xvel;
    f32 yvel;
    i32 x2;  // x1 + 48
    f32 top;
};
constexpr int NUM_LIFTS = 2;  // record 0: the lift in slot 0; record 1: any other
extern LiftRecord lift_records[NUM_LIFTS];
extern i16 num_temp_colls;
extern i32 riding_lift;  // the record the hero boarded

// The lift's sequence: solid, fading out, gone for 700 ms, fading in.
extern const i16 SEQ_LIFT[];

// Pushes the sprite back to its last x when it crossed a wall line; 1 then.
i32 TestWalls(Sprite* s);
// Floors, the hero's safe position and lifts, then ceilings.
void TestGround(Sprite* s);
void TestFloor(Sprite* s);
void TestLifts(Sprite* hero);
void TestCeiling(Sprite* s);

void LiftRoutine(Sprite* lift);

// Removes the plain lines inside a sprite's screen box for the rest of
// the level.
void RemoveFloorLines(const ScreenRect& box);
void RemoveCeilingLines(const ScreenRect& box);
