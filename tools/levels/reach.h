// Can the level be finished? From the collision lines and the hero's jump
// envelope (walk 2.0 px a tick; take-off at -4.8 px a tick under gravity
// 0.12, or 0.26 from a heavy floor; steering in the air up to 2.0 px a tick)
// this works out every place the hero can stand or pass through from its
// start, riding lifts included, first with the door shut and then, once the
// key is in reach, with it open. Every coin, the key, the bucket, each shop
// item and the green book must be touchable, and each counted enemy must be
// shootable from some standing place, or stompable where marked so.
#pragma once

#include <string>
#include <vector>

#include "collision_lines.h"
#include "level_desc.h"

// Adds one message naming the object for every fault; true when none.
bool CheckLevelReach(const LevelDesc& desc, const LineLists& lists, std::vector<std::string>* problems);

// The lines the objects stand on: a floor under every coin and the start, under
// each walker's whole path, a door wall at the door, lift shafts kept clear of
// lines with a floor under them, no floor across a breakable block, a plain
// floor in the crumbling slab, and a wall wherever a floor ends below the end
// of a higher one that the hero would otherwise walk on beneath.
bool CheckLevelSupport(const LevelDesc& desc, const LineLists& lists, std::vector<std::string>* problems);
