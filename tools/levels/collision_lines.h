// The collision picture of a level: its floors, ceilings, walls and door
// walls drawn as one-pixel lines in the reserved colours, everything else 0.
#pragma once

#include <string>
#include <vector>

#include "graphics/collision_map.h"  // the reserved colours
#include "level_desc.h"
#include "platform/types.h"

// How far outside a block's side its wall line stands: about half the hero,
// whose centre is what meets walls.
constexpr int kBlockWallInset = 9;

// Draws the lines of `desc` into width x height pixels. Fails when two lines
// of different kinds meet on a pixel the game reads, because one of them
// would be lost there.
bool DrawCollisionPicture(const LevelDesc& desc, std::vector<u8>* pixels, std::string* error);

// The line lists of a collision picture, built by the game's own builder and
// copied out: floors and ceilings per even column, walls per even row, top to
// bottom and left to right, at most 64 values each, flags in the top bits.
struct LineLists {
    int width = 0, height = 0;
    std::vector<std::vector<u16>> floors;    // width / 2 lists
    std::vector<std::vector<u16>> ceilings;  // width / 2 lists
    std::vector<std::vector<u16>> walls;     // height / 2 lists
};

constexpr u16 kLowFlag = 0x8000;
constexpr u16 kHeavyFlag = 0x4000;
constexpr u16 kDoorFlag = 0x8000;
constexpr u16 kValueMask = 0xFFF;

LineLists ReadLineLists(const u8* pixels, int width, int height);
