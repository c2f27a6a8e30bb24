// Enemies and hazards: the guards, fliers, pacers and the thief, the
// weights that drop from above, the critters of THE VAULTS and the fixed
// fires, lava and blast.
#pragma once

#include "platform/types.h"

struct Sprite;

// Enemies still alive in the level; the salat needs it at 0 or below.
extern i32 EnemiesLeft;

constexpr i32 DYING = 9999;           // Param of an enemy that can no longer be hit
constexpr i32 STOMP_DAMAGE = 2000;
constexpr u32 STOMP_BLINK_MS = 1500;
constexpr u32 THEFT_INTERVAL_MS = 3000;
constexpr u32 CRITTER_WAKE_INTERVAL_MS = 4000;
constexpr u32 CRITTER_LIFETIME_MS = 8000;
constexpr int MAX_CRITTERS = 100;
constexpr i32 DROP_TRIGGER_DISTANCE = 20;

// Counts an enemy the salat waits for (after InitSprite, which clears the
// flags); a counted enemy's death takes it off the count once, an uncounted
// one's never does.
void CountEnemy(Sprite* s);
void UncountEnemy(Sprite* s);

// Touch handlers.
void StompOrHurt(Sprite* enemy);
void HurtUnlessStoodOn(Sprite* enemy);
void HurtOrCrush(Sprite* enemy);
// Starts the pop and silences the sprite for good; the pop ends it.
void Pop(Sprite* s);
void PopAndScore(Sprite* s);
// 100 at the hero's column, falling to 1 at `range` pixels, 0 beyond.
i32 ProximityVolume(const Sprite* s, i32 range);

// Behaviour routines.
void PatrolRoutine(Sprite* s);
void WatcherRoutine(Sprite* s);
void WatcherShot(Sprite* watcher, Sprite* stone);
void SwoopRoutine(Sprite* s);
void WrapFlyRoutine(Sprite* s);
void PacerRoutine(Sprite* s);
void ThiefRoutine(Sprite* s);
void ThiefSteal(Sprite* thief);
void DropRoutine(Sprite* s);
void DropRangeRoutine(Sprite* s);
void WeightRoutine(Sprite* s);
void CrushThief(Sprite* weight);
void CritterRoutine(Sprite* s);
void FlameRoutine(Sprite* s);
void LavaRoutine(Sprite* s);
void BlastRoutine(Sprite* s);

// Makers used by the level set-ups.
void MakePacer(Sprite* s, f32 x, f32 y, i32 range);
void MakeDropper(Sprite* s, f32 x);
// A row of lava sprites every 32 px from x0 while x < x0 + width; returns the next slot.
i32 MakeLavaRow(i32 x0, i32 y, i32 width, i32 first_slot);
// n critters from first_slot, those after index first_awake asleep; returns the next slot.
i32 SpawnCritters(i32 n, i32 first_awake, i32 first_slot, i32 x);
// Six flames 16 px apart from (x0, y); the fourth runs the fire sound. Returns the next slot.
i32 MakeFlames(i32 x0, i32 y, i32 first_slot);

// Shows the sequence `entries` entries further on, as if that time had passed.
void SkipSequenceEntries(Sprite* s, i32 entries);

// The time of the last theft, and the critter list, for a new level.
void ResetEnemyState();

// The critter list, for the tests.
struct CritterList {
    i32 slot[MAX_CRITTERS];
    i32 count;
    i32 next_to_wake;
    u32 spawn_time;
};
extern CritterList critters;
