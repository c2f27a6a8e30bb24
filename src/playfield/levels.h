// The three levels and the final scene: each level is a set-up that fills
// the sprite table object by object.
#pragma once

#include "core/level_count.h"
#include "platform/types.h"

constexpr i32 LEVEL_WAREHOUSE = 0;
constexpr i32 LEVEL_SOUK = 1;
constexpr i32 LEVEL_VAULTS = 2;
static_assert(LEVEL_VAULTS == NUM_LEVELS - 1, "the vaults are the last level");

constexpr i32 START_POWER_MARK_STEP = 4000;

// The slot after the quiz tokens: the game-over screen places its pictures there.
extern i32 next_free_slot;

// Each level's set-up, the final scene's last; each returns the next free
// slot. A test may put a small level of its own in a level's place.
using LevelSetUp = i32 (*)();
extern LevelSetUp level_setups[];  // NUM_LEVEL_SETUPS of them

// Silences the loops, runs the level's set-up, adds what every level shares
// and readies the sprites for the first frame.
void StartLevel(i32 level);

// The set-ups; each returns the next free slot.
i32 SetUpWarehouse();
i32 SetUpSouk();
i32 SetUpVaults();

// Readies the first num_sprites slots: zero bounds get the defaults, and
// the current sequence entry starts now.
void StartSprites();

// Pillar blocks every 32 px from bottom up while above top; returns the next slot.
i32 MakePillar(i32 x, i32 top, i32 bottom, i32 first_slot);
