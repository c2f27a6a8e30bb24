// The hero's stones: two pools of four, plain and heat-seeking, each
// stone aimed at one target chosen when it is thrown.
#pragma once

#include "platform/types.h"

struct Sprite;

constexpr int STONES_PER_POOL = 4;
constexpr i32 HOMING_STONES_PER_TARGET = 36;

extern i32 homing_stones;  // heat-seeking stones left
extern u32 last_throw;     // now_ms of the last throw
// The pools' slots; -1 until a level makes them.
extern i32 plain_stone_slots[STONES_PER_POOL];
extern i32 homing_stone_slots[STONES_PER_POOL];

extern const i16 SEQ_STONE[];
extern const i16 SEQ_HOMING_STONE[];
extern const i16 SEQ_QUICK_POP[];
extern const i16 SEQ_DEATH[];

// Places the eight stones, inactive, from first_slot on; returns the next
// free slot.
i32 MakeStonePools(i32 first_slot);
// Forgets the pools and the heat-seeking stones (a new level is being set up).
void ForgetStonePools();

// The fire key: at most one stone every 200 ms.
void ThrowStone();
// The first sprite the shooter can aim at within reach ahead of it, or -1.
i32 FindTarget(const Sprite* shooter, i32 reach_x, i32 reach_y);

void StoneFlight(Sprite* stone);
void HomingFlight(Sprite* stone);
void StoneHit(Sprite* stone);
void EnemyDies(Sprite* enemy);
