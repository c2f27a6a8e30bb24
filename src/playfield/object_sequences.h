// The animation sequences of the level objects: enemies, hazards, pickups
// and banners. Pairs of (bank frame, ticks of 14 ms) ending in a code
// (see sprite.h). Routines compare a sprite's AnimBase with these, so each
// exists once in the program.
#pragma once

#include <iterator>

#include "core/level_count.h"
#include "platform/types.h"

// Everything that pops: balloons, stomped enemies, floor pieces.
inline constexpr i16 SEQ_POP[] = {63, 17, 64, 12, 65, 18, -5, 0};

// The watcher: idle, and a strike to either side ending in -2, where the
// routine goes back to idle.
inline constexpr i16 SEQ_WATCH_IDLE[] = {57, 120, -1, 0};
inline constexpr i16 SEQ_STRIKE_LEFT[] = {58, 6, 59, 6, 60, 8, 61, 6, 57, 30, -2, 1};
inline constexpr i16 SEQ_STRIKE_RIGHT[] = {68, 6, 69, 6, 70, 8, 71, 6, 57, 30, -2, 1};

// The patroller: placed walking, turned to walk left with SEQ_PATROL_WALK
// and to walk right with SEQ_PATROL_BACK.
inline constexpr i16 SEQ_PATROL_WALK[] = {78, 16, 79, 16, 80, 16, 81, 16, 82, 16, -1, 0};
inline constexpr i16 SEQ_PATROL_BACK[] = {108, 16, 109, 16, 110, 16, 111, 16, 112, 16, -1, 0};

// Fliers facing left and right.
inline constexpr i16 SEQ_FLY_LEFT[] = {45, 12, 46, 12, -1, 0};
inline constexpr i16 SEQ_FLY_RIGHT[] = {47, 12, 48, 12, -1, 0};

// The two kinds of pacer. They must loop: the routine swaps AnimBase only.
inline constexpr i16 SEQ_PACER_A_RIGHT[] = {55, 15, 56, 15, -1, 0};
inline constexpr i16 SEQ_PACER_A_LEFT[] = {53, 15, 54, 15, -1, 0};
inline constexpr i16 SEQ_PACER_B_RIGHT[] = {51, 15, 52, 15, -1, 0};
inline constexpr i16 SEQ_PACER_B_LEFT[] = {49, 15, 50, 15, -1, 0};

// The thief of THE SOUK.
inline constexpr i16 SEQ_THIEF_STAND_LEFT[] = {86, 120, -1, 0};
inline constexpr i16 SEQ_THIEF_STAND_RIGHT[] = {97, 120, -1, 0};
inline constexpr i16 SEQ_THIEF_WALK_LEFT[] = {87, 8, 88, 8, 89, 8, 90, 8, 91, 8, 92, 8, 93, 8, 94, 8, 95, 8, 96, 8, -1, 0};
inline constexpr i16 SEQ_THIEF_WALK_RIGHT[] = {98,  8, 99,  8, 100, 8, 101, 8, 102, 8, 103, 8,
                                               104, 8, 105, 8, 106, 8, 107, 8, -1,  0};

// The dropping weight.
inline constexpr i16 SEQ_WEIGHT[] = {39, 124, -1, 0};

// Fixed hazards.
inline constexpr i16 SEQ_FLAME[] = {167, 8, 168, 8, 169, 8, -1, 0};
inline constexpr i16 SEQ_LAVA[] = {210, 6, 211, 6, 212, 6, 213, 6, 214, 6, 215, 6, 216, 6, 217, 6, 218, 6, 219, 6, -1, 0};
inline constexpr i16 SEQ_BLAST[] = {220, 3, 221, 3, 222, 3, 223, 3, 224, 3, 225, 3, 226, 3, 227, 3, 228, 3, 229, 3,
                                    230, 3, 231, 3, 232, 3, 233, 3, 234, 3, 235, 3, 236, 3, 237, 3, 238, 3, 239, 3,
                                    240, 3, 241, 3, 242, 3, 243, 3, 244, 3, 245, 3, 246, 3, 247, 3, 248, 3, 249, 3,
                                    250, 3, 251, 3, 252, 3, -1,  0};

// Critters read the same four frames forwards (walking left) or backwards.
inline constexpr i16 SEQ_CRITTER_FORWARD[] = {323, 6, 324, 6, 325, 6, 326, 6, -1, 0};
inline constexpr i16 SEQ_CRITTER_BACKWARD[] = {326, 6, 325, 6, 324, 6, 323, 6, -1, 0};

// Pickups.
inline constexpr i16 SEQ_COIN[] = {128, 4, 129, 4, 130, 4, 131, 4, 132, 4, 133, 4, 134, 4, 135, 4,
                                   136, 4, 137, 4, 138, 4, 139, 4, 140, 4, 141, 4, 142, 4, -1,  0};
inline constexpr i16 SEQ_KEY[] = {144, 120, -1, 0};
inline constexpr i16 SEQ_BUCKET[] = {143, 120, -1, 0};

// The level banners of levels 0, 1 and 2.
inline constexpr i16 SEQ_BANNER_WAREHOUSE[] = {171, 32000, -5, 0};
inline constexpr i16 SEQ_BANNER_SOUK[] = {172, 32000, -5, 0};
inline constexpr i16 SEQ_BANNER_VAULTS[] = {173, 32000, -5, 0};
inline constexpr const i16* SEQ_LEVEL_BANNERS[] = {SEQ_BANNER_WAREHOUSE, SEQ_BANNER_SOUK, SEQ_BANNER_VAULTS};
static_assert(std::size(SEQ_LEVEL_BANNERS) == NUM_LEVELS, "a banner for every level");
